'use strict';
// Debian's Chromium, headless, started here (so its process id is known
// from the first moment) and driven by playwright-core over the DevTools
// protocol on a loopback port.  Its profile and home are under the work
// directory.
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { waitFor } = require('./wait');

const program = '/usr/bin/chromium';

class Browser {
  constructor({ workDir }) {
    this.workDir = workDir;
    this.pidFile = path.join(workDir, 'chromium.pid');
    this.logFile = path.join(workDir, 'chromium.log');
    this.child = undefined;
    this.connection = undefined;
  }

  async start(port, viewport) {
    const home = path.join(this.workDir, 'chromium-home');
    const log = fs.openSync(this.logFile, 'w');
    this.child = spawn(program, [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
      '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      '--remote-debugging-address=127.0.0.1', `--remote-debugging-port=${port}`,
      `--user-data-dir=${path.join(home, 'profile')}`, `--window-size=${viewport.width},${viewport.height}`,
      'about:blank',
    ], {
      env: { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'), XDG_CACHE_HOME: path.join(home, 'cache') },
      stdio: ['ignore', log, log],
      detached: true,
    });
    fs.closeSync(log);
    fs.writeFileSync(this.pidFile, `${this.child.pid}\n`);
    let exited = false;
    this.child.once('exit', () => { exited = true; });
    const endpoint = `http://127.0.0.1:${port}`;
    await waitFor('Chromium to answer on its DevTools port', async () => {
      if (exited) throw new Error(`Chromium ended at start; see ${this.logFile}`);
      try {
        return (await fetch(`${endpoint}/json/version`)).ok;
      } catch {
        return false;
      }
    }, { timeoutMs: 30000 });
    this.connection = await chromium.connectOverCDP(endpoint);
    const page = await this.connection.contexts()[0].newPage();
    await page.setViewportSize(viewport);
    return page;
  }

  // Ends Chromium and its helpers: its process group's id is its pid.
  async stop() {
    const connection = this.connection;
    this.connection = undefined;
    if (connection) await Promise.race([connection.close(), new Promise((resolve) => setTimeout(resolve, 2000))]);
    const child = this.child;
    this.child = undefined;
    if (!child) return;
    const signal = (name) => { try { process.kill(-child.pid, name); } catch { /* already gone */ } };
    if (child.exitCode === null && child.signalCode === null) {
      const ended = new Promise((resolve) => child.once('exit', resolve));
      signal('SIGTERM');
      const timer = setTimeout(() => signal('SIGKILL'), 5000);
      await ended;
      clearTimeout(timer);
    }
    signal('SIGKILL');
    fs.rmSync(this.pidFile, { force: true });
  }
}

module.exports = { Browser };
