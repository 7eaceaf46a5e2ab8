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

// A file system of names to kinds: 'file', 'program', 'directory'.
function fakeFileSystem(entries) {
  const X_OK = 1;
  const missing = () => Object.assign(new Error('ENOENT'), { code: 'ENOENT' });
  return {
    constants: { X_OK },
    statSync(name) {
      const kind = entries[name];
      if (kind === undefined) throw missing();
      return { isFile: () => kind === 'file' || kind === 'program', isDirectory: () => kind === 'directory' };
    },
    accessSync(name, mode) {
      if (entries[name] === undefined) throw missing();
      if (mode === X_OK && entries[name] !== 'program') throw Object.assign(new Error('EACCES'), { code: 'EACCES' });
    },
  };
}

test('a program that cannot be started is named with the reason', () => {
  const files = fakeFileSystem({ '/bin/lsp': 'program', '/srv': 'directory', '/srv/notes.txt': 'file' });
  assert.equal(settings.programProblem('/bin/lsp', files, 'linux'), undefined);
  assert.match(settings.programProblem('/bin/none', files, 'linux'), /^the language server \/bin\/none does not exist; set morvane\.serverPath/);
  assert.match(settings.programProblem('/srv', files, 'linux'), /^the language server \/srv is a directory; set morvane\.serverPath/);
  assert.match(settings.programProblem('/srv/notes.txt', files, 'linux'), /^the language server \/srv\/notes\.txt is not executable/);
  // Windows has no execute permission to check.
  assert.equal(settings.programProblem('/srv/notes.txt', files, 'win32'), undefined);
  assert.match(settings.programProblem('/srv', files, 'win32'), /is a directory/);
});

test('without a framework root the user is told what to set', () => {
  assert.match(settings.missingRootNotice(undefined), /no framework root is set: set morvane\.frameworkRoot, or the environment variable MORVANE_PATH/);
  assert.equal(settings.missingRootNotice('/opt/morvane'), undefined);
});
