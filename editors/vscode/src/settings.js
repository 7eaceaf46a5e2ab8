'use strict';
// The extension's settings with their defaults, from a getter of the
// "morvane" configuration section, the environment and the workspace.
const path = require('path');
const { bundledServerPath } = require('./server-location');

const traceLevels = ['off', 'messages', 'verbose'];

function text(value) {
  return typeof value === 'string' ? value.trim() : '';
}

// The framework root handed to the server: the setting, else MORVANE_PATH;
// a relative setting is taken from the first workspace folder.  undefined
// when neither names one (the server then reports that it has none).
function frameworkRoot(get, env, workspaceFolder) {
  const configured = text(get('frameworkRoot'));
  if (configured !== '') {
    if (path.isAbsolute(configured) || workspaceFolder === undefined) return configured;
    return path.join(workspaceFolder, configured);
  }
  const fromEnvironment = text(env.MORVANE_PATH);
  return fromEnvironment === '' ? undefined : fromEnvironment;
}

// What the user is told when the server starts without a framework root
// (it then runs the checks only), or undefined when one is set.
function missingRootNotice(root) {
  if (root !== undefined) return undefined;
  return 'no framework root is set: set morvane.frameworkRoot, or the environment variable MORVANE_PATH, ' +
    'to the directory holding Code/. Until then only the checks run; completion, hover and definitions need it.';
}

// The program to start: the setting, else the bundled one for the platform
// (undefined when none is bundled for it).
function serverPath(get, extensionRoot, platform, arch) {
  const configured = text(get('serverPath'));
  return configured !== '' ? configured : bundledServerPath(extensionRoot, platform, arch);
}

// Why the program cannot be started, in words for the user, or undefined
// when nothing is seen against it: it must be a file and, but on Windows,
// one the user may run.  fileSystem is Node's fs (statSync, accessSync,
// constants).
function programProblem(program, fileSystem, platform) {
  const fix = 'set morvane.serverPath to the program morvane-lsp.';
  let stat;
  try {
    stat = fileSystem.statSync(program);
  } catch {
    return `the language server ${program} does not exist; ${fix}`;
  }
  if (stat.isDirectory()) return `the language server ${program} is a directory; ${fix}`;
  if (!stat.isFile()) return `the language server ${program} is not a file; ${fix}`;
  if (platform !== 'win32') {
    try {
      fileSystem.accessSync(program, fileSystem.constants.X_OK);
    } catch {
      return `the language server ${program} is not executable; make it so (chmod +x) or ${fix}`;
    }
  }
  return undefined;
}

function traceLevel(get) {
  const configured = text(get('trace.server'));
  return traceLevels.includes(configured) ? configured : 'off';
}

// The settings a running server was started with: a change of any of them
// restarts it.
const serverSettings = ['frameworkRoot', 'serverPath', 'trace.server'];

module.exports = { frameworkRoot, missingRootNotice, serverPath, programProblem, traceLevel, serverSettings };
