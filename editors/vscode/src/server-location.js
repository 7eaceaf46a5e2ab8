'use strict';
// Where the morvane-lsp bundled with the extension lives for a platform.
const path = require('path');

// Node's platform and architecture names -> the program inside server/.
// The Windows program is a 32-bit console build, which 64-bit Windows (and
// Windows on ARM) runs as well.
function bundledServerRelativePath(platform, arch) {
  if (platform === 'linux' && arch === 'x64') return path.posix.join('server', 'linux-x64', 'morvane-lsp');
  if (platform === 'win32') return path.posix.join('server', 'win32', 'morvane-lsp.exe');
  return undefined;
}

// The bundled program's full path, or undefined when none is bundled for
// this platform.
function bundledServerPath(extensionRoot, platform, arch) {
  const relative = bundledServerRelativePath(platform, arch);
  return relative === undefined ? undefined : path.join(extensionRoot, ...relative.split('/'));
}

module.exports = { bundledServerRelativePath, bundledServerPath };
