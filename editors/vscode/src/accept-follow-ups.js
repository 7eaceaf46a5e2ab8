'use strict';
// What follows an accepted entry, as in the add-in: a method with arguments
// inserts its name and ", ", and the argument tip opens at once rather than
// only when a comma is typed; a type inserts its name and ".", and its
// members are listed at once rather than only when a dot is typed.
const triggerParameterHints = { title: 'Show the arguments', command: 'editor.action.triggerParameterHints' };
const triggerSuggest = { title: 'List the members', command: 'editor.action.triggerSuggest' };

function insertedText(item) {
  if (typeof item.insertText === 'string') return item.insertText;
  if (item.insertText && typeof item.insertText.value === 'string') return item.insertText.value;
  return typeof item.label === 'string' ? item.label : '';
}

function withFollowUps(items) {
  for (const item of items) {
    if (item.command !== undefined) continue;
    const inserted = insertedText(item);
    if (inserted.endsWith(', ')) item.command = triggerParameterHints;
    else if (inserted.endsWith('.')) item.command = triggerSuggest;
  }
  return items;
}

// The completion answer (a list, an array or nothing) with what follows
// each such item.
function completionWithFollowUps(answer) {
  if (Array.isArray(answer)) return withFollowUps(answer);
  if (answer && Array.isArray(answer.items)) withFollowUps(answer.items);
  return answer;
}

module.exports = { completionWithFollowUps, triggerParameterHints, triggerSuggest };
