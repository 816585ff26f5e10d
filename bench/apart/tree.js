// A binary tree of objects built and summed by recursive closures, ROUNDS
// times (tree.src).
const rounds = Number(process.argv[2]);
function run(n) {
  const build = function (d, k) {
    if (d <= 0) return null;
    const o = {};
    o.left = build(d - 1, k * 2);
    o.right = build(d - 1, k * 2 + 1);
    o.val = d + k % 7;
    return o;
  };
  const sum = function (t) {
    if (t === null) return 0;
    return t.val + sum(t.left) + sum(t.right);
  };
  let total = 0;
  for (let r = 0; r < n; r++) total = sum(build(12, r)) + total;
  return total;
}
console.log("tree " + run(rounds));
