// Figures the page tests measure, written for scripts/web-test.sh to print
// beside the native ones (SKYFLEET_FIGURES names the file).
'use strict';
const fs = require('node:fs');

function record(name, ...values) {
  const file = process.env.SKYFLEET_FIGURES;
  if (!file) return;
  const figures = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
  figures[name] = values.length === 1 ? values[0] : values;
  fs.writeFileSync(file, JSON.stringify(figures));
}

module.exports = { record };
