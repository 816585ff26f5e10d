// A text of 600 words split at its spaces ROUNDS times, scanning it with
// charCodeAt, then rebuilt in reverse order joined by commas (split.src).
const rounds = Number(process.argv[2]);
const base = process.argv[3].split("|").slice(0, -1);
let t = "";
for (let i = 0; i < 600; i++) t += base[i % base.length] + String(i) + " ";
let out = "", n = 0;
for (let r = 0; r < rounds; r++) {
  const ws = [];
  let start = 0;
  n = 0;
  for (let i = 0; i < t.length; i++) {
    if (t.charCodeAt(i) === 32) { ws[n++] = t.substring(start, i); start = i + 1; }
  }
  out = "";
  for (let k = n - 1; k >= 0; k--) out += ws[k] + ",";
}
const olen = out.length;
const code = olen > 0 ? out.codePointAt(Math.floor(olen / 2) - 1) : 0;
console.log("split " + (n * 10000000000 + olen * 1000000 + code));
