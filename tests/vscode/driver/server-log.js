'use strict';
// The extension's output channel "Morvane Language Server" as VS Code logs
// it: USER_DATA/logs/SESSION/exthostN/morvane.morvane-asm/....log, the
// newest one being the running extension host's.
const fs = require('fs');
const path = require('path');

const logName = 'Morvane Language Server.log';

function findFiles(directory, name, found = []) {
  let entries;
  try {
    entries = fs.readdirSync(directory, { withFileTypes: true });
  } catch {
    return found;
  }
  for (const entry of entries) {
    const full = path.join(directory, entry.name);
    if (entry.isDirectory()) findFiles(full, name, found);
    else if (entry.name === name) found.push(full);
  }
  return found;
}

function serverLogFile(userDataDir) {
  const files = findFiles(path.join(userDataDir, 'logs'), logName);
  files.sort((a, b) => fs.statSync(b).mtimeMs - fs.statSync(a).mtimeMs);
  return files[0];
}

function serverLogText(userDataDir) {
  const file = serverLogFile(userDataDir);
  return file ? fs.readFileSync(file, 'utf8') : '';
}

module.exports = { serverLogFile, serverLogText };
