'use strict';
// Stopping a language client in whatever state it is.  The client's own
// stop() throws unless it is running, and so would leave a restart half
// done: the next server never started after a start that failed.

// A start under way (also the client's own restart after its server ended)
// is awaited, so that the server it brings up is stopped too; a client
// whose start failed, or that stopped by itself, has no server to stop.
async function stopClient(client) {
  if (client.needsStop() && !client.isRunning()) {
    try {
      await client.start();
    } catch {
      // The client has reported why; there is nothing left to stop.
    }
  }
  if (client.isRunning()) await client.stop();
}

module.exports = { stopClient };
