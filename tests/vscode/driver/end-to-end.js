'use strict';
// The VS Code end-to-end test: code-server with the extension installed
// from its .vsix, on a copy of the sample framework, driven from Chromium.
//   node end-to-end.js --vsix FILE --work-dir DIR --code-server PROGRAM
//                      [--member-list-screenshot FILE]
// playwright-core is found through NODE_PATH.  code-server and Chromium
// listen on the first free ports of 18610-18669, or of the range
// MORVANE_VSCODE_TEST_PORTS (FIRST-LAST, at least two ports) when it is
// set.  Prints one line per check and "N passed, N failed"; on a failure it
// leaves a screenshot and the server's log in the work directory and prints
// their paths.
const fs = require('fs');
const path = require('path');
const { Browser } = require('./browser');
const { CodeServer, freePort } = require('./code-server');
const { Workbench } = require('./workbench');
const { checks } = require('./checks');
const { prepareWorkDir, userSettings, writeUserSettings } = require('./work-dir');
const { sampleLines } = require('./sample-lines');
const { serverLogFile } = require('./server-log');

const sourceRoot = path.resolve(__dirname, '..', '..', '..');
// The lower half of the range for code-server, the upper for Chromium.
function portRanges(text) {
  const match = /^\s*(\d+)\s*-\s*(\d+)\s*$/.exec(text || '18610-18669');
  const [first, last] = match ? [Number(match[1]), Number(match[2])] : [];
  if (!match || first < 1024 || last > 65535 || last <= first) {
    throw new Error(`MORVANE_VSCODE_TEST_PORTS: "${text}" is not a range FIRST-LAST of at least two ports from 1024 to 65535`);
  }
  const middle = first + Math.floor((last - first + 1) / 2);
  return { codeServerPorts: [first, middle - 1], browserPorts: [middle, last] };
}
const viewport = { width: 1280, height: 800 };

const usage = 'usage: end-to-end.js --vsix FILE --work-dir DIR --code-server PROGRAM [--member-list-screenshot FILE]';
const flags = { '--vsix': 'vsix', '--work-dir': 'workDir', '--code-server': 'codeServer',
  '--member-list-screenshot': 'memberListScreenshot' };

function parseArguments(args) {
  const options = {};
  for (let at = 0; at < args.length; at += 2) {
    const name = flags[args[at]];
    if (!name || at + 1 >= args.length) throw new Error(usage);
    options[name] = path.resolve(args[at + 1]);
  }
  if (!options.vsix || !options.workDir || !options.codeServer) throw new Error(usage);
  return options;
}

async function leaveEvidence(page, codeServer, workDir) {
  const screenshot = path.join(workDir, 'failure.png');
  if (page) {
    try {
      await page.screenshot({ path: screenshot });
      console.log(`screenshot: ${screenshot}`);
    } catch (error) {
      console.log(`no screenshot: ${error.message}`);
    }
  }
  const log = serverLogFile(codeServer.userDataDir);
  if (log) {
    const copy = path.join(workDir, 'morvane-language-server.log');
    fs.copyFileSync(log, copy);
    console.log(`server log: ${copy}`);
  } else {
    console.log(`no server log under ${codeServer.userDataDir}/logs`);
  }
  console.log(`code-server log: ${codeServer.logFile}`);
}

async function runChecks(context) {
  let passed = 0;
  for (const check of checks) {
    const started = Date.now();
    try {
      await check.run(context);
    } catch (error) {
      console.log(`FAILED: ${check.name}: ${error.message}`);
      return { passed, failed: 1 };
    }
    console.log(`ok: ${check.name} (${Date.now() - started} ms)`);
    ++passed;
  }
  return { passed, failed: 0 };
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const { codeServerPorts, browserPorts } = portRanges(process.env.MORVANE_VSCODE_TEST_PORTS);
  const started = Date.now();
  const { framework } = prepareWorkDir(sourceRoot, options.workDir);
  const lines = sampleLines(path.join(framework, 'Code', 'Objects', 'Point.asm'));
  const codeServer = new CodeServer({ program: options.codeServer, workDir: options.workDir });
  writeUserSettings(codeServer.userDataDir, userSettings(framework));
  codeServer.configure(await freePort(...codeServerPorts));
  const browser = new Browser({ workDir: options.workDir });
  let page;
  let result = { passed: 0, failed: 1 };
  try {
    await codeServer.installExtension(options.vsix);
    await codeServer.start();
    page = await browser.start(await freePort(...browserPorts), viewport);
    const workbench = new Workbench(page);
    result = await runChecks({ workbench, page, codeServer, framework, lines, options });
  } catch (error) {
    console.log(`FAILED: ${error.message}`);
  } finally {
    try {
      if (result.failed > 0) await leaveEvidence(page, codeServer, options.workDir);
    } finally {
      await browser.stop();
      await codeServer.stop();
    }
  }
  console.log(`VS Code end-to-end test: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  console.log(`${result.passed} passed, ${result.failed} failed`);
  return result.failed === 0 ? 0 : 1;
}

main().then((status) => { process.exitCode = status; }, (error) => {
  console.error(error.message === usage ? usage : error);
  process.exitCode = error.message === usage ? 2 : 1;
});
