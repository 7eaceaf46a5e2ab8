'use strict';
// code-server for one test run: its own port, user data, extensions, home and
// XDG directories under the work directory, started once and stopped by
// its process id.
const fs = require('fs');
const net = require('net');
const path = require('path');
const { spawn, execFile } = require('child_process');
const { waitFor } = require('./wait');

// The first port of the range that nothing listens on.
async function freePort(first, last) {
  for (let port = first; port <= last; ++port) {
    const free = await new Promise((resolve) => {
      const probe = net.createServer();
      probe.once('error', () => resolve(false));
      probe.listen(port, '127.0.0.1', () => probe.close(() => resolve(true)));
    });
    if (free) return port;
  }
  throw new Error(`no free port in ${first}-${last}`);
}

class CodeServer {
  constructor({ program, workDir }) {
    this.program = program;
    this.workDir = workDir;
    this.userDataDir = path.join(workDir, 'user-data');
    this.extensionsDir = path.join(workDir, 'extensions');
    this.logFile = path.join(workDir, 'code-server.log');
    this.pidFile = path.join(workDir, 'code-server.pid');
    // A home of its own too: VS Code reads the shell's environment through a
    // login shell, whose start-up files (the user's, in the real home)
    // could write there.
    const home = path.join(workDir, 'home');
    fs.mkdirSync(home, { recursive: true });
    this.env = {
      ...process.env,
      HOME: home,
      XDG_CONFIG_HOME: path.join(home, 'config'),
      XDG_DATA_HOME: path.join(home, 'data'),
      XDG_CACHE_HOME: path.join(home, 'cache'),
      XDG_STATE_HOME: path.join(home, 'state'),
    };
    delete this.env.MORVANE_PATH;
    this.child = undefined;
  }

  // Our own configuration file: without one code-server writes a default
  // holding a generated password.
  configure(port) {
    this.port = port;
    this.url = `http://127.0.0.1:${port}`;
    this.configFile = path.join(this.workDir, 'code-server.yaml');
    fs.writeFileSync(this.configFile, `bind-addr: 127.0.0.1:${port}\nauth: none\ncert: false\n`);
  }

  commonArguments() {
    return ['--config', this.configFile, '--user-data-dir', this.userDataDir, '--extensions-dir', this.extensionsDir];
  }

  installExtension(vsix) {
    return new Promise((resolve, reject) => {
      execFile(this.program, [...this.commonArguments(), '--install-extension', vsix], { env: this.env },
        (error, stdout, stderr) => {
          if (error) reject(new Error(`code-server --install-extension failed: ${stderr || stdout || error.message}`));
          else resolve(stdout);
        });
    });
  }

  async start() {
    const log = fs.openSync(this.logFile, 'w');
    this.child = spawn(this.program, [
      ...this.commonArguments(), '--bind-addr', `127.0.0.1:${this.port}`, '--auth', 'none',
      '--disable-telemetry', '--disable-update-check', '--disable-workspace-trust',
    ], { env: this.env, stdio: ['ignore', log, log], detached: true });
    fs.closeSync(log);
    fs.writeFileSync(this.pidFile, `${this.child.pid}\n`);
    let exited = false;
    this.child.once('exit', () => { exited = true; });
    await waitFor('code-server to answer /healthz', async () => {
      if (exited) throw new Error(`code-server ended at start; see ${this.logFile}`);
      try {
        return (await fetch(`${this.url}/healthz`)).ok;
      } catch {
        return false;
      }
    }, { timeoutMs: 30000 });
  }

  // Ends code-server and everything it started: it runs in a process group
  // of its own, whose id is its process id.
  async stop() {
    const child = this.child;
    this.child = undefined;
    if (!child || child.exitCode !== null || child.signalCode !== null) return;
    const ended = new Promise((resolve) => child.once('exit', resolve));
    const signal = (name) => { try { process.kill(-child.pid, name); } catch { /* already gone */ } };
    signal('SIGTERM');
    const timer = setTimeout(() => signal('SIGKILL'), 5000);
    await ended;
    clearTimeout(timer);
    signal('SIGKILL'); // what is left of the group (the extension host, the language server)
    fs.rmSync(this.pidFile, { force: true });
  }
}

module.exports = { CodeServer, freePort };
