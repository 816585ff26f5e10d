// ROUNDS rounds of: an Array filled with 20,000 reals of a Park-Miller
// sequence, sorted ascending (three items read) and descending (one read).
// Prints the last round's items read, each mod 100000. Argument: ROUNDS.
const rounds = Number(process.argv[2]);
let x = 12345;
let line = "listsort";
for (let r = 0; r < rounds; r++) {
  const l = [];
  for (let i = 0; i < 20000; i++) { x = (x * 16807) % 2147483647; l.push(x); }
  l.sort((p, q) => p - q);
  const a = l[0], b = l[10000], c = l[19999];
  l.sort((p, q) => q - p);
  line = "listsort " + (a % 100000) + " " + (b % 100000) + " " + (c % 100000) + " " + (l[0] % 100000);
}
console.log(line);
