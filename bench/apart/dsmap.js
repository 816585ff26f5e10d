// A Map of 1,000 string keys set and found ROUNDS times (dsmap.src).
const rounds = Number(process.argv[2]);
const keys = [];
for (let i = 0; i < 1000; i++) keys.push("key_" + String((i * 37) % 1009));
const m = new Map();
let sum = 0;
for (let r = 0; r < rounds; r++) {
  for (let j = 0; j < 1000; j++) m.set(keys[j], j + r);
  for (let j = 999; j >= 0; j--) sum = (sum + m.get(keys[j])) % 1000003;
}
console.log("dsmap " + String(sum + m.size * 1000000000));
