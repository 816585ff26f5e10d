// Sorting 2,000 numbers ROUNDS times: Array.prototype.sort, then a
// quicksort function over a second array (sorting.src).
const rounds = Number(process.argv[2]);
const a = new Array(2000);
function qsort(lo, hi) {
  if (lo < hi) {
    const p = a[hi];
    let i = lo;
    for (let j = lo; j < hi; j++) {
      if (a[j] < p) { const t = a[i]; a[i] = a[j]; a[j] = t; i++; }
    }
    const t = a[i]; a[i] = a[hi]; a[hi] = t;
    qsort(lo, i - 1);
    qsort(i + 1, hi);
  }
}
let s = 12345, c = 0;
for (let r = 0; r < rounds; r++) {
  const l = [];
  for (let i = 0; i < 2000; i++) {
    s = (s * 16807) % 2147483647;
    const v = s % 1000000;
    l.push(v);
    a[i] = v;
  }
  l.sort((x, y) => x - y);
  for (let i = 0; i < 2000; i++) c = (c * 31 + l[i]) % 1000003;
  qsort(0, 1999);
  for (let i = 0; i < 2000; i++) c = (c * 31 + a[i]) % 1000003;
}
console.log("sorting " + c);
