'use strict';
// The language client that starts morvane-lsp over its standard input and
// output for the morvane-asm documents on disk.
const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');
const { completionWithFollowUps } = require('./accept-follow-ups');
const { traceChannelFor } = require('./trace-channel');

// program: the server's full path (started directly, never through a
// shell); root: the framework root or undefined; output: the log channel.
function createLanguageClient({ program, root, traceLevel, output }) {
  const executable = { command: program, transport: TransportKind.stdio };
  return new LanguageClient(
    'morvane',
    'Morvane Language Server',
    { run: executable, debug: executable },
    {
      documentSelector: [{ scheme: 'file', language: 'morvane-asm' }],
      initializationOptions: root === undefined ? {} : { frameworkRoot: root },
      outputChannel: output,
      traceOutputChannel: traceChannelFor(traceLevel, output, vscode.LogLevel.Trace),
      middleware: {
        provideCompletionItem: async (document, position, context, token, next) =>
          completionWithFollowUps(await next(document, position, context, token)),
      },
    },
  );
}

module.exports = { createLanguageClient };
