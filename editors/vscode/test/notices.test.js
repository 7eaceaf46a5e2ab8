'use strict';
// The notices' section on the extension's libraries lists exactly the
// packages the .vsix carries: those of the lockfile that are not only for
// development, each with its version and licence.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');

const lock = require('../package-lock.json');
const notices = fs.readFileSync(path.join(__dirname, '..', '..', '..', 'THIRD-PARTY-NOTICES'), 'utf8');

function shipped() {
  const packages = [];
  for (const [where, entry] of Object.entries(lock.packages)) {
    if (where === '' || entry.dev) continue;
    packages.push(`${where.slice(where.lastIndexOf('node_modules/') + 'node_modules/'.length)} ${entry.version} ${entry.license}`);
  }
  return packages.sort();
}

function listed() {
  const start = notices.indexOf("5. The VS Code extension's libraries\n");
  assert.notEqual(start, -1, "no section on the VS Code extension's libraries");
  const section = notices.slice(start, notices.indexOf('\nThe MIT licence', start));
  const rows = [];
  for (const line of section.split('\n')) {
    const row = /^ {2}(\S+) (\d\S*) +(\S+)/.exec(line);
    if (row) rows.push(`${row[1]} ${row[2]} ${row[3]}`);
  }
  return rows.sort();
}

test('the notices list every package the extension ships, with its version and licence', () => {
  assert.deepEqual(listed(), shipped());
});
