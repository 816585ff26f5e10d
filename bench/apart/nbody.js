// Five bodies as objects moved by their mutual pulls; prints the energy,
// times 1e9, floored.
const rounds = Number(process.argv[2]);
const b = [];
for (let i = 0; i < 5; i++) {
  b.push({ x: i - 2, y: ((i * i) % 5) - 2, z: (i % 3) - 1,
           vx: ((i % 2) * 0.5) - 0.25, vy: (0.1 * i) - 0.2, vz: (2 - i) * 0.05,
           m: (i * 0.5) + 1 });
}
for (let s = 0; s < rounds; s++) {
  for (let i = 0; i < 5; i++) {
    const bi = b[i];
    for (let j = i + 1; j < 5; j++) {
      const bj = b[j];
      const dx = bi.x - bj.x, dy = bi.y - bj.y, dz = bi.z - bj.z;
      const d2 = ((dx * dx + dy * dy) + dz * dz) + 0.01;
      const mag = 0.01 / (d2 * Math.sqrt(d2));
      bi.vx -= (dx * bj.m) * mag; bi.vy -= (dy * bj.m) * mag; bi.vz -= (dz * bj.m) * mag;
      bj.vx += (dx * bi.m) * mag; bj.vy += (dy * bi.m) * mag; bj.vz += (dz * bi.m) * mag;
    }
  }
  for (const bi of b) { bi.x += 0.01 * bi.vx; bi.y += 0.01 * bi.vy; bi.z += 0.01 * bi.vz; }
}
let e = 0;
for (let i = 0; i < 5; i++) {
  const bi = b[i];
  e += (0.5 * bi.m) * ((bi.vx * bi.vx + bi.vy * bi.vy) + bi.vz * bi.vz);
  for (let j = i + 1; j < 5; j++) {
    const bj = b[j];
    const dx = bi.x - bj.x, dy = bi.y - bj.y, dz = bi.z - bj.z;
    e -= (bi.m * bj.m) / Math.sqrt(((dx * dx + dy * dy) + dz * dz) + 0.01);
  }
}
console.log("nbody " + Math.floor(e * 1000000000));
