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

// The program to start: the setting, else the bundled one for the platform
// (undefined when none is bundled for it).
function serverPath(get, extensionRoot, platform, arch) {
  const configured = text(get('serverPath'));
  return configured !== '' ? configured : bundledServerPath(extensionRoot, platform, arch);
}

function traceLevel(get) {
  const configured = text(get('trace.server'));
  return traceLevels.includes(configured) ? configured : 'off';
}

// The settings a running server was started with: a change of any of them
// restarts it.
const serverSettings = ['frameworkRoot', 'serverPath', 'trace.server'];

module.exports = { frameworkRoot, serverPath, traceLevel, serverSettings };
