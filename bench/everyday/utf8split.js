// A UTF-8 text of PIECES fields "añb<n>€," (n = i % 1000), split ROUNDS
// times by position (each character in turn) and by cutting the rest after
// each comma. Prints the fields and their characters found each way.
// Arguments: ROUNDS PIECES.
const rounds = Number(process.argv[2]), pieces = Number(process.argv[3]);
let text = "";
for (let i = 0; i < pieces; i++) text = text + ("añb" + (i % 1000) + "€,");
let line = "utf8split";
for (let r = 0; r < rounds; r++) {
  let count = 0, total = 0, start = 0;
  for (let i = 0; i < text.length; i++) {
    if (text.charAt(i) === ",") { total += text.substring(start, i).length; count++; start = i + 1; }
  }
  let rest = text, count2 = 0, total2 = 0;
  for (;;) {
    const p = rest.indexOf(",");
    if (p < 0) break;
    total2 += rest.substring(0, p).length; count2++;
    rest = rest.substring(p + 1);
  }
  line = "utf8split " + count + " " + total + " " + count2 + " " + total2;
}
console.log(line);
