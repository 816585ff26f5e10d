// 1,000 string keys "key<i>" in an Array; ROUNDS rounds of 100,000 sets of
// keys[i % 1000] to i in a Map and 100,000 reads of the same keys, summed.
// Prints the map's size and the last sum mod 1000000.
const rounds = Number(process.argv[2]);
const keys = [];
for (let i = 0; i < 1000; i++) keys.push("key" + i);
const m = new Map();
let sum = 0;
for (let r = 0; r < rounds; r++) {
  for (let i = 0; i < 100000; i++) m.set(keys[i % 1000], i);
  sum = 0;
  for (let i = 0; i < 100000; i++) sum += m.get(keys[i % 1000]);
}
console.log("dsmap " + m.size + " " + (sum % 1000000));
