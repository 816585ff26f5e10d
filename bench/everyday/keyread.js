// 1,000 string keys "key<i>" in an array; ROUNDS rounds of 1,000,000 reads of
// keys[i % 1000] into a local, counting them. Prints the count and the last key read.
const rounds = Number(process.argv[2]);
const keys = [];
for (let i = 0; i < 1000; i++) keys.push("key" + i);
let hits = 0, k = "";
for (let r = 0; r < rounds; r++) {
  for (let i = 0; i < 1000000; i++) {
    k = keys[i % 1000];
    hits++;
  }
}
console.log("keyread " + hits + " " + k);
