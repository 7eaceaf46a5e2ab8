'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const settings = require('../src/settings');
const manifest = require('../package.json');

const getter = (values) => (key) => values[key];
const declared = manifest.contributes.configuration.properties;

test('the declared defaults are the empty ones the code fills in', () => {
  assert.equal(declared['morvane.frameworkRoot'].default, '');
  assert.equal(declared['morvane.serverPath'].default, '');
  assert.equal(declared['morvane.trace.server'].default, 'off');
  assert.deepEqual(declared['morvane.trace.server'].enum, ['off', 'messages', 'verbose']);
});

test('a workspace cannot choose the program to start, nor, untrusted, the root the server writes to', () => {
  assert.equal(declared['morvane.serverPath'].scope, 'machine');
  assert.deepEqual(manifest.capabilities.untrustedWorkspaces.restrictedConfigurations.sort(),
    ['morvane.frameworkRoot', 'morvane.serverPath']);
});

test('the framework root defaults to MORVANE_PATH', () => {
  const get = getter({ frameworkRoot: '' });
  assert.equal(settings.frameworkRoot(get, { MORVANE_PATH: '/opt/morvane' }, '/work'), '/opt/morvane');
  assert.equal(settings.frameworkRoot(get, {}, '/work'), undefined);
  assert.equal(settings.frameworkRoot(getter({}), { MORVANE_PATH: '  ' }, undefined), undefined);
});

test('a set framework root wins; a relative one is taken from the workspace folder', () => {
  const env = { MORVANE_PATH: '/opt/morvane' };
  assert.equal(settings.frameworkRoot(getter({ frameworkRoot: ' /srv/fw ' }), env, '/work'), '/srv/fw');
  assert.equal(settings.frameworkRoot(getter({ frameworkRoot: 'fw' }), env, '/work'), path.join('/work', 'fw'));
  assert.equal(settings.frameworkRoot(getter({ frameworkRoot: 'fw' }), env, undefined), 'fw');
});

test('the server defaults to the bundled one for the platform', () => {
  const get = getter({ serverPath: '' });
  assert.equal(settings.serverPath(get, '/ext', 'linux', 'x64'), path.join('/ext', 'server', 'linux-x64', 'morvane-lsp'));
  assert.equal(settings.serverPath(get, '/ext', 'darwin', 'arm64'), undefined);
  assert.equal(settings.serverPath(getter({ serverPath: '/usr/bin/morvane-lsp' }), '/ext', 'darwin', 'arm64'), '/usr/bin/morvane-lsp');
});

test('the trace level is one of the three, off otherwise', () => {
  assert.equal(settings.traceLevel(getter({ 'trace.server': 'verbose' })), 'verbose');
  assert.equal(settings.traceLevel(getter({ 'trace.server': 'loud' })), 'off');
  assert.equal(settings.traceLevel(getter({})), 'off');
});
