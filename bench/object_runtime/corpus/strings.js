// ROUNDS rounds of: 100,000 string + number concatenations pushed on an
// Array, joined with commas, split back and checked. Prints the last round's
// joined length, the number of pieces and the last piece.
const rounds = Number(process.argv[2]);
let line = "strings";
for (let r = 0; r < rounds; r++) {
  const parts = [];
  for (let i = 0; i < 100000; i++) parts.push("item" + (i + r));
  const joined = parts.join(",");
  const back = joined.split(",");
  line = "strings " + joined.length + " " + back.length + " " + back[back.length - 1];
}
console.log(line);
