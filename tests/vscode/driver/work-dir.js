'use strict';
// The run's work directory: a writable copy of samples/ and VS Code's user
// settings pointing the extension at it; the lines for the grammar.
const fs = require('fs');
const path = require('path');

function copySamples(sourceRoot, workDir) {
  const framework = path.join(workDir, 'framework');
  fs.cpSync(path.join(sourceRoot, 'samples'), framework, {
    recursive: true,
    // Without a database the main job may have left there.
    filter: (source) => !/^RuzIvir\./.test(path.basename(source)),
  });
  return framework;
}

// A file of lines for the grammar, for the copy's top, one per thing it
// tells apart.
const grammarLines = {
  file: 'grammar-lines.asm',
  lines: [
    '    db "a;b", 0 ; the comment',
    '    mov eax, 0FFh + FFh',
    '    dValue REAL8 1.0e5',
    '    MOV EAX, EBX',
    'COMMENT ~',
    '    mov eax, 1 ; all of it comment',
    '~ mov ebx, 2',
    '    jmp @@1 + $2',
  ],
};

function userSettings(framework) {
  return {
    'morvane.frameworkRoot': framework,
    'morvane.trace.server': 'verbose',
    'git.enabled': false,
    'git.openRepositoryInParentFolders': 'never',
    'files.hotExit': 'off',
    'workbench.startupEditor': 'none',
    'workbench.tips.enabled': false,
    'editor.wordBasedSuggestions': 'off',
    'editor.minimap.enabled': false,
    'extensions.autoCheckUpdates': false,
    'extensions.autoUpdate': false,
    'telemetry.telemetryLevel': 'off',
  };
}

function writeUserSettings(userDataDir, settings) {
  const file = path.join(userDataDir, 'User', 'settings.json');
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, `${JSON.stringify(settings, null, 2)}\n`);
  return file;
}

// A fresh work directory: nothing of an earlier run is left in it.
function prepareWorkDir(sourceRoot, workDir) {
  fs.rmSync(workDir, { recursive: true, force: true });
  fs.mkdirSync(workDir, { recursive: true });
  const framework = copySamples(sourceRoot, workDir);
  return { framework };
}

module.exports = { grammarLines, prepareWorkDir, userSettings, writeUserSettings };
