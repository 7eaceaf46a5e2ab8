'use strict';
// Where the test works in the sample Point.asm, found in the file itself
// (lines and columns from 1, as VS Code shows them).
const fs = require('fs');

function sampleLines(file) {
  const lines = fs.readFileSync(file, 'utf8').split(/\r?\n/);
  const find = (pattern, from = 0) => {
    const index = lines.findIndex((line, at) => at >= from && pattern.test(line));
    if (index < 0) throw new Error(`${file} has no line matching ${pattern}`);
    return index;
  };
  const moveHeader = find(/^Method Point\.Move\b/);
  const offsetHeader = find(/^Method Point\.Offset\b/);
  const offsetEnd = find(/^MethodEnd\b/, offsetHeader);
  const call = find(/OCall esi::Point\.Move\b/, offsetHeader);
  return {
    moveHeader: moveHeader + 1,
    offsetHeader: offsetHeader + 1,
    offsetEnd: offsetEnd + 1,
    call: call + 1,
    callMoveColumn: lines[call].indexOf('Move') + 1,
    text: (line) => lines[line - 1],
  };
}

module.exports = { sampleLines };
