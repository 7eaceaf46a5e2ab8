'use strict';
// The extension's life: start morvane-lsp when a morvane-asm document opens,
// restart it on the command and when its settings change, stop it at the end.
const fs = require('fs');
const vscode = require('vscode');
const { createLanguageClient } = require('./language-client');
const { stopClient } = require('./client-stop');
const { bundledServerPath } = require('./server-location');
const settings = require('./settings');

let output;
let client;
let queue = Promise.resolve();

// Starts and stops run one after the other, in the order asked.
function enqueue(step) {
  queue = queue.then(step).catch((error) => output.error(String(error && error.stack ? error.stack : error)));
  return queue;
}

// A bundled program unpacked without its executable bit gets it back
// (where it cannot, the check of the program says so).
function makeExecutable(program) {
  if (process.platform === 'win32') return;
  try {
    fs.accessSync(program, fs.constants.X_OK);
  } catch {
    try {
      fs.chmodSync(program, 0o755);
    } catch {
      // Reported as not executable below.
    }
  }
}

function serverProblem(message) {
  output.error(message);
  vscode.window.showErrorMessage(`Morvane: ${message}`, 'Open Settings').then((choice) => {
    if (choice) vscode.commands.executeCommand('workbench.action.openSettings', 'morvane.serverPath');
  });
}

function rootNotice(message) {
  output.warn(message);
  vscode.window.showWarningMessage(`Morvane: ${message}`, 'Open Settings').then((choice) => {
    if (choice) vscode.commands.executeCommand('workbench.action.openSettings', 'morvane.frameworkRoot');
  });
}

async function start(context) {
  const configuration = vscode.workspace.getConfiguration('morvane');
  const get = (key) => configuration.get(key);
  const program = settings.serverPath(get, context.extensionPath, process.platform, process.arch);
  if (program === undefined) {
    serverProblem(`no morvane-lsp is bundled for ${process.platform} ${process.arch}; set morvane.serverPath to one.`);
    return;
  }
  if (program === bundledServerPath(context.extensionPath, process.platform, process.arch)) makeExecutable(program);
  const problem = settings.programProblem(program, fs, process.platform);
  if (problem !== undefined) {
    serverProblem(problem);
    return;
  }
  const folders = vscode.workspace.workspaceFolders;
  const workspaceFolder = folders && folders.length > 0 ? folders[0].uri.fsPath : undefined;
  const root = settings.frameworkRoot(get, process.env, workspaceFolder);
  output.info(`Starting ${program} with the framework root ${root === undefined ? '(none set)' : root}`);
  const notice = settings.missingRootNotice(root);
  if (notice !== undefined) rootNotice(notice);
  client = createLanguageClient({ program, root, traceLevel: settings.traceLevel(get), output });
  await client.start();
}

async function stop() {
  const running = client;
  client = undefined;
  if (running) await stopClient(running);
}

// The new server starts even where stopping the old one failed.
function restart(context) {
  return enqueue(async () => {
    try {
      await stop();
    } finally {
      await start(context);
    }
  });
}

function activate(context) {
  output = vscode.window.createOutputChannel('Morvane Language Server', { log: true });
  context.subscriptions.push(output);
  context.subscriptions.push(vscode.commands.registerCommand('morvane.restartServer', () => restart(context)));
  context.subscriptions.push(
    vscode.workspace.onDidChangeConfiguration((event) => {
      if (settings.serverSettings.some((name) => event.affectsConfiguration(`morvane.${name}`))) restart(context);
    }),
  );
  return enqueue(() => start(context));
}

function deactivate() {
  return enqueue(stop);
}

module.exports = { activate, deactivate };
