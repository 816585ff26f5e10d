// The object benchmark in JavaScript (run with node --jitless); prints "objects TOTAL".
const passes = Number(process.argv[2]);
function inc() { this.v = this.v + 1; }
function makeAdd(step) { return function (x) { return x + step; }; }
const add = makeAdd(1);
let head = null;
for (let i = 0; i < 10000; i++) head = { v: 0, inc: inc, next: head };
let total = 0;
for (let pass = 0; pass < passes; pass++) {
  for (let o = head; o !== null; o = o.next) {
    o.v = o.v + 1;
    o.inc();
    total = add(total);
  }
}
console.log("objects " + total);
