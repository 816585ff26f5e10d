// Eight objects in an Array; ROUNDS rounds of 10,000 passes over them, each
// adding 1 to every object's v and the round to its w; then both summed.
// Argument: ROUNDS.
const rounds = Number(process.argv[2]);
const items = [];
for (let k = 0; k < 8; k++) items.push({v: 0, w: 0});
for (let r = 0; r < rounds; r++) {
  for (let i = 0; i < 10000; i++) {
    for (const it of items) { it.v = it.v + 1; it.w = it.w + r; }
  }
}
let sv = 0, sw = 0;
for (const it of items) { sv += it.v; sw += it.w; }
console.log("withblocks " + sv + " " + (sw % 1000000));
