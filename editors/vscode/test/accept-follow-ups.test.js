'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { completionWithFollowUps, triggerParameterHints, triggerSuggest } = require('../src/accept-follow-ups');

test('an item that inserts a name and ", " opens the argument tip', () => {
  const items = [{ label: 'Move', insertText: 'Move, ' }, { label: 'Done', insertText: 'Done' }];
  completionWithFollowUps(items);
  assert.equal(items[0].command, triggerParameterHints);
  assert.equal(items[1].command, undefined);
});

test('an item that inserts a type and "." lists its members', () => {
  const items = [{ label: 'Point', insertText: 'Point.' }, { label: 'Point', insertText: 'Point' }];
  completionWithFollowUps(items);
  assert.equal(items[0].command, triggerSuggest);
  assert.equal(items[1].command, undefined);
});

test('snippet texts, lists and an item\'s own command', () => {
  const own = { title: 'x', command: 'y' };
  const list = { items: [{ label: 'Init', insertText: { value: 'Init, ' } }, { label: 'Area, ', command: own }] };
  assert.equal(completionWithFollowUps(list), list);
  assert.equal(list.items[0].command, triggerParameterHints);
  assert.equal(list.items[1].command, own);
  assert.equal(completionWithFollowUps(null), null);
});
