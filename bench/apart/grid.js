// Breadth-first and cheapest-path searches on a 60 x 60 grid, ROUNDS
// times: a queue in an array and a binary heap written here (grid.src).
const rounds = Number(process.argv[2]);
const wall = [], cost = [];
let s = 4242;
for (let i = 0; i < 3600; i++) {
  s = (s * 16807) % 2147483647;
  wall.push((s % 100) < 25);
  cost.push((s % 9) + 1);
}
wall[0] = false;
const heap = [];
function push(v) {
  heap.push(v);
  let i = heap.length - 1;
  while (i > 0) {
    const p = (i - 1) >> 1;
    if (heap[p] <= heap[i]) break;
    const t = heap[p]; heap[p] = heap[i]; heap[i] = t;
    i = p;
  }
}
function pop() {
  const top = heap[0];
  const last = heap.pop();
  if (heap.length > 0) {
    heap[0] = last;
    let i = 0;
    for (;;) {
      const l = 2 * i + 1, r = l + 1;
      let m = i;
      if (l < heap.length && heap[l] < heap[m]) m = l;
      if (r < heap.length && heap[r] < heap[m]) m = r;
      if (m === i) break;
      const t = heap[m]; heap[m] = heap[i]; heap[i] = t;
      i = m;
    }
  }
  return top;
}
function each(f, c, d) {
  const x = c % 60, y = (c - x) / 60;
  if (x > 0) f(c - 1, d);
  if (x < 59) f(c + 1, d);
  if (y > 0) f(c - 60, d);
  if (y < 59) f(c + 60, d);
}
const dist = new Array(3600), best = new Array(3600);
let q = [], qh = 0;
function bfsTry(n, d) {
  if (!wall[n] && dist[n] < 0) { dist[n] = d; q.push(n); }
}
function pathTry(n, d) {
  if (!wall[n]) {
    const nd = d + cost[n];
    if (nd < best[n]) { best[n] = nd; push(nd * 4096 + n); }
  }
}
let sum = 0;
for (let r = 0; r < rounds; r++) {
  dist.fill(-1);
  best.fill(1000000000);
  dist[0] = 0;
  q = [0];
  qh = 0;
  while (qh < q.length) {
    const c = q[qh++];
    sum += dist[c] + 1;
    each(bfsTry, c, dist[c] + 1);
  }
  best[0] = 0;
  push(0);
  while (heap.length > 0) {
    const e = pop();
    const c = e % 4096, d = (e - c) / 4096;
    if (d <= best[c]) { sum += d; each(pathTry, c, d); }
  }
}
console.log("grid " + sum);
