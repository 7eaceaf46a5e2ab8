'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { bundledServerPath } = require('../src/server-location');

test('Linux x86-64 gets the native server', () => {
  assert.equal(bundledServerPath('/ext', 'linux', 'x64'), path.join('/ext', 'server', 'linux-x64', 'morvane-lsp'));
});

test('Windows gets the console build whatever its architecture', () => {
  for (const arch of ['ia32', 'x64', 'arm64']) {
    assert.equal(bundledServerPath('/ext', 'win32', arch), path.join('/ext', 'server', 'win32', 'morvane-lsp.exe'));
  }
});

test('other platforms get none', () => {
  assert.equal(bundledServerPath('/ext', 'linux', 'arm64'), undefined);
  assert.equal(bundledServerPath('/ext', 'darwin', 'x64'), undefined);
});
