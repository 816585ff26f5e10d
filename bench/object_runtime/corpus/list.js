// ROUNDS rounds: build a 100,000-node list, then walk it with a closure that
// adds each node's value into its maker's local. Prints the sum of the rounds.
const rounds = Number(process.argv[2]);
function makeSummer() {
  let sum = 0;
  return { add: function (v) { sum = sum + v; }, get: function () { return sum; } };
}
let total = 0;
for (let r = 0; r < rounds; r++) {
  let head = null;
  for (let i = 0; i < 100000; i++) head = { value: i % 1000, next: head };
  const s = makeSummer();
  for (let n = head; n !== null; n = n.next) s.add(n.value);
  total = total + s.get();
}
console.log("list " + total);
