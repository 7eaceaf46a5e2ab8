'use strict';
// An accepted method with arguments inserts its name and ", "; the
// argument tip then opens at once, as it does in the add-in, rather than
// only when a comma is typed.
const triggerParameterHints = { title: 'Show the arguments', command: 'editor.action.triggerParameterHints' };

function insertedText(item) {
  if (typeof item.insertText === 'string') return item.insertText;
  if (item.insertText && typeof item.insertText.value === 'string') return item.insertText.value;
  return typeof item.label === 'string' ? item.label : '';
}

function withParameterHints(items) {
  for (const item of items) {
    if (item.command === undefined && insertedText(item).endsWith(', ')) item.command = triggerParameterHints;
  }
  return items;
}

// The completion answer (a list, an array or nothing) with the tip opened
// after each such item.
function completionWithParameterHints(answer) {
  if (Array.isArray(answer)) return withParameterHints(answer);
  if (answer && Array.isArray(answer.items)) withParameterHints(answer.items);
  return answer;
}

module.exports = { completionWithParameterHints, triggerParameterHints };
