'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { completionWithParameterHints, triggerParameterHints } = require('../src/parameter-hints');

test('an item that inserts a name and ", " opens the argument tip', () => {
  const items = [{ label: 'Move', insertText: 'Move, ' }, { label: 'Done', insertText: 'Done' }];
  completionWithParameterHints(items);
  assert.equal(items[0].command, triggerParameterHints);
  assert.equal(items[1].command, undefined);
});

test('snippet texts, lists and an item\'s own command', () => {
  const own = { title: 'x', command: 'y' };
  const list = { items: [{ label: 'Init', insertText: { value: 'Init, ' } }, { label: 'Area, ', command: own }] };
  assert.equal(completionWithParameterHints(list), list);
  assert.equal(list.items[0].command, triggerParameterHints);
  assert.equal(list.items[1].command, own);
  assert.equal(completionWithParameterHints(null), null);
});
