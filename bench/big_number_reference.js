// Times break_infinity.js on the big-number benchmark's inputs: one line per
// pair, "value unit value unit" (an amount is value x 1000^unit). Prints
// "add NS", "sub NS" and "lt NS", nanoseconds per operation.
'use strict';
const fs = require('fs');
const path = require('path');
const Decimal = require(path.join(__dirname, 'node_modules', 'break_infinity.js'));

const lines = fs.readFileSync(process.argv[2], 'utf8').trim().split('\n');
const rounds = Number(process.argv[3] || 200);
const a = [], b = [];
for (const line of lines) {
  const [va, ua, vb, ub] = line.split(' ').map(Number);
  a.push(Decimal.fromMantissaExponent(va, 3 * ua));
  b.push(Decimal.fromMantissaExponent(vb, 3 * ub));
}

function time(op) {
  let sink = 0;
  for (let i = 0; i < a.length; ++i) sink += op(a[i], b[i]) ? 1 : 0;  // warm
  const t0 = process.hrtime.bigint();
  for (let r = 0; r < rounds; ++r)
    for (let i = 0; i < a.length; ++i) sink += op(a[i], b[i]) ? 1 : 0;
  const t1 = process.hrtime.bigint();
  if (sink < 0) console.log('');
  return Number(t1 - t0) / (rounds * a.length);
}

// The game never goes below 0: a subtraction of more than there is gives 0.
const zero = new Decimal(0);
console.log('add ' + time((x, y) => x.add(y)).toFixed(2));
console.log('sub ' + time((x, y) => { const d = x.sub(y); return d.lt(zero) ? zero : d; }).toFixed(2));
console.log('lt ' + time((x, y) => x.lt(y)).toFixed(2));
