'use strict';
// The language client traces the protocol only into a channel whose log
// level is Trace; a user's channel stays at its own level.  With
// morvane.trace.server on, the client gets this channel, which takes every
// trace line and writes it to the server's output as an ordinary line.
function traceChannelFor(level, output, traceLogLevel) {
  if (level === 'off') return undefined;
  return {
    logLevel: traceLogLevel,
    onDidChangeLogLevel: () => ({ dispose() {} }),
    trace: (line) => output.info(line),
  };
}

module.exports = { traceChannelFor };
