// 10,000 object literals {px, py, vx, vy} in an Array; ROUNDS passes move
// each and bounce it off the edges of a 100 x 100 box. Prints the sum of the
// positions (exact: every step is a multiple of 1/4).
const rounds = Number(process.argv[2]);
const ps = [];
for (let i = 0; i < 10000; i++) ps.push({ px: i % 100, py: (i * 7) % 100, vx: (i % 5) - 2 + 0.5, vy: (i % 3) - 1 + 0.25 });
for (let r = 0; r < rounds; r++) {
  for (let i = 0; i < ps.length; i++) {
    const p = ps[i];
    p.px = p.px + p.vx;
    p.py = p.py + p.vy;
    if (p.px < 0 || p.px > 100) p.vx = -p.vx;
    if (p.py < 0 || p.py > 100) p.vy = -p.vy;
  }
}
let sum = 0;
for (let i = 0; i < ps.length; i++) sum = sum + ps[i].px + ps[i].py;
console.log("particles " + sum);
