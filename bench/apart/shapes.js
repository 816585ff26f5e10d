// A class hierarchy with constructor functions and prototypes: Shape, and
// Circle and Rect inheriting from it, and a visitor (shapes.src).
const rounds = Number(process.argv[2]);
function Shape(k) { this.k = k; }
Shape.prototype.scale = function () { return 1 + this.k % 3; };
function Circle(k) { this.k = k; this.r = k % 5 + 1; }
Circle.prototype = new Shape(0);
Circle.prototype.area = function () { return 3 * this.r * this.r * this.scale(); };
Circle.prototype.accept = function (v) { return v.circle(this); };
function Rect(k) { this.k = k; this.w = k % 4 + 1; this.h = k % 6 + 1; }
Rect.prototype = new Shape(0);
Rect.prototype.area = function () { return this.w * this.h * this.scale(); };
Rect.prototype.accept = function (v) { return v.rect(this); };
const visitor = {
  circle: function (c) { return c.area() + c.r; },
  rect: function (r) { return r.area() + r.w - r.h; },
};
let total = 0;
const shapes = [];
for (let r = 0; r < rounds; r++) {
  for (let i = 0; i < 300; i++) shapes[i] = i % 2 === 0 ? new Circle(i + r) : new Rect(i + r);
  for (let p = 0; p < 3; p++) for (let i = 0; i < 300; i++) total += shapes[i].accept(visitor);
}
console.log("shapes " + total);
