// A JSON-like text of SIZE records parsed ROUNDS times by a recursive-
// descent parser of closures reading with charCodeAt (parse.src).
const rounds = Number(process.argv[2]), size = Number(process.argv[3]);
const parts = [];
for (let k = 0; k < size; k++) {
  parts.push('{"id":' + k + ', "name":"n' + k + '", "v":[' + (k % 10) + ',' + (k % 7) + ',3]}');
}
const text = "[" + parts.join(", ") + "]";
function parser(t) {
  let pos = 0;
  const value = function () {
    let c = t.charCodeAt(pos);
    while (c === 32) c = t.charCodeAt(++pos);
    if (c === 123) {
      pos++;
      const o = {};
      do {
        const key = value();
        pos++;
        o[key] = value();
        c = t.charCodeAt(pos++);
      } while (c === 44);
      return o;
    }
    if (c === 91) {
      pos++;
      const a = [];
      do {
        a.push(value());
        c = t.charCodeAt(pos++);
      } while (c === 44);
      return a;
    }
    if (c === 34) {
      const start = ++pos;
      while (t.charCodeAt(pos) !== 34) pos++;
      const s = t.substring(start, pos);
      pos++;
      return s;
    }
    let n = 0;
    c = t.charCodeAt(pos);
    while (c >= 48 && c <= 57) { n = n * 10 + c - 48; c = t.charCodeAt(++pos); }
    return n;
  };
  return value();
}
let total = 0;
for (let r = 0; r < rounds; r++) {
  const recs = parser(text);
  for (let i = 0; i < recs.length; i++) {
    const rec = recs[i];
    total += rec.id + rec.name.length + rec.v[0] + rec.v[1] + rec.v[2];
  }
}
console.log("parse " + (text.length * 1000000000 + total));
