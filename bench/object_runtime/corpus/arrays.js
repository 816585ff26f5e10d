// ROUNDS rounds of: 100,000 pushes of a pseudo-random number, a sort with a
// compare function, then map, filter and reduce. Prints the last round's
// smallest and largest value, the filtered count and the reduced sum.
const rounds = Number(process.argv[2]);
let line = "arrays";
for (let r = 0; r < rounds; r++) {
  const a = [];
  let x = r;
  for (let i = 0; i < 100000; i++) {
    x = (x * 75 + 74) % 65537;
    a.push(x);
  }
  a.sort(function (p, q) { return p - q; });
  const doubled = a.map(function (v) { return v * 2; });
  const picked = doubled.filter(function (v) { return v % 3 === 0; });
  const sum = picked.reduce(function (acc, v) { return acc + v; }, 0);
  line = "arrays " + a[0] + " " + a[a.length - 1] + " " + picked.length + " " + sum;
}
console.log(line);
