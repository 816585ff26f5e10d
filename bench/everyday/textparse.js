// A text of PIECES fields "PREFIX<n>;" (n = i % 1000), read ROUNDS times
// position by position: numbers after "=" summed, keys before them cut out
// and their lengths added. Arguments: ROUNDS PIECES PREFIX.
const rounds = Number(process.argv[2]), pieces = Number(process.argv[3]), prefix = process.argv[4];
const parts = [];
for (let i = 0; i < pieces; i++) parts.push(prefix + (i % 1000) + ";");
const t = parts.join("");
const n = t.length;
let line = "textparse";
for (let r = 0; r < rounds; r++) {
  let num = 0, sum = 0, fields = 0, keys = 0, start = 0;
  for (let pos = 0; pos < n; pos++) {
    const c = t.charCodeAt(pos);
    if (c === 59) { sum += num; fields++; start = pos + 1; }
    else if (c === 61) { keys += t.substring(start, pos).length; num = 0; }
    else num = num * 10 + (c - 48);
  }
  line = "textparse " + n + " " + fields + " " + sum + " " + keys;
}
console.log(line);
