// A counter object with two methods doing the same: "bump" reads this.x and
// writes this.x + 1, "bumpSelf" first keeps this in a local (var self =
// this) and works through it. ROUNDS rounds of 2,000,000 calls of the method
// named by the second argument. Prints the counter.
const rounds = Number(process.argv[2]), method = process.argv[3];
const o = { x: 0 };
o.bump = function () { this.x = this.x + 1; };
o.bumpSelf = function () { var self = this; self.x = self.x + 1; };
for (let r = 0; r < rounds; r++) {
  for (let i = 0; i < 1000000; i++) {
    o[method]();
    o[method]();
  }
}
console.log("selfcall " + o.x);
