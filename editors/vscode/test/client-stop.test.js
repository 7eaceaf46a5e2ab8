'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { stopClient } = require('../src/client-stop');

// A client as vscode-languageclient keeps its state: stop() throws unless
// it is running; start() while starting answers that start.
function fakeClient(state, { startEnds = 'running' } = {}) {
  const calls = [];
  const client = {
    state,
    calls,
    needsStop: () => client.state === 'starting' || client.state === 'running',
    isRunning: () => client.state === 'running',
    async start() {
      calls.push('start');
      client.state = startEnds;
      if (startEnds !== 'running') throw new Error('start failed');
    },
    async stop() {
      calls.push('stop');
      if (client.state !== 'running') throw new Error(`Client is not running and can't be stopped. It's current state is: ${client.state}`);
      client.state = 'stopped';
    },
  };
  return client;
}

test('a running client is stopped', async () => {
  const client = fakeClient('running');
  await stopClient(client);
  assert.deepEqual(client.calls, ['stop']);
  assert.equal(client.state, 'stopped');
});

test('a client whose start failed is passed over, without an error', async () => {
  const client = fakeClient('startFailed');
  await stopClient(client);
  assert.deepEqual(client.calls, []);
});

test('a stopped client is passed over', async () => {
  const client = fakeClient('stopped');
  await stopClient(client);
  assert.deepEqual(client.calls, []);
});

test('a start under way is awaited, then its server stopped', async () => {
  const client = fakeClient('starting');
  await stopClient(client);
  assert.deepEqual(client.calls, ['start', 'stop']);
  assert.equal(client.state, 'stopped');
});

test('a start under way that fails leaves nothing to stop', async () => {
  const client = fakeClient('starting', { startEnds: 'startFailed' });
  await stopClient(client);
  assert.deepEqual(client.calls, ['start']);
});
