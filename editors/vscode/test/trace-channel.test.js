'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { traceChannelFor } = require('../src/trace-channel');

test('trace off leaves the client its own output', () => {
  assert.equal(traceChannelFor('off', { info() {} }, 1), undefined);
});

test('trace on hands every trace line to the output', () => {
  const lines = [];
  const channel = traceChannelFor('messages', { info: (line) => lines.push(line) }, 1);
  assert.equal(channel.logLevel, 1);
  channel.trace("[Trace] Sending request 'initialize - (0)'.");
  assert.deepEqual(lines, ["[Trace] Sending request 'initialize - (0)'."]);
  channel.onDidChangeLogLevel(() => {}).dispose();
});
