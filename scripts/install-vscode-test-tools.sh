#!/usr/bin/env bash
# Installs what the VS Code end-to-end test runs, code-server and
# playwright-core as tests/vscode/tools/package-lock.json pins them, into a
# cache directory outside the build tree, once per machine (and again when
# the lockfile changes); prints the directory on its last line.  Needs the
# Debian packages of scripts/install-deps.sh and no standard input.
#   directory: ${XDG_CACHE_HOME:-$HOME/.cache}/morvane/code-server-VERSION-LOCKSUM
#
# Every package comes from the npm registry.  The install steps of
# code-server that would download from elsewhere are replaced: native
# modules are built here against the installed Node's headers, and ripgrep
# is Debian's.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pinned="$root/tests/vscode/tools"

# code-server 4.100 runs on Node 20 only.
node_major="$(node -p 'process.versions.node.split(".")[0]')"
if [ "$node_major" != 20 ]; then
  echo "$0: code-server needs Node 20; this machine has Node $(node --version)" >&2
  exit 1
fi

version="$(node -p 'require(process.argv[1]).dependencies["code-server"]' "$pinned/package.json")"
lock_sum="$(sha256sum "$pinned/package-lock.json" | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/morvane"
tools="$cache/code-server-$version-$lock_sum"
stamp="$tools/.installed"

mkdir -p "$cache"
# One install at a time per machine; a second caller waits and finds it done.
exec 9>"$tools.lock"
flock 9
if [ -f "$stamp" ]; then
  echo "$tools"
  exit 0
fi

echo "Installing code-server $version and playwright-core into $tools" >&2
started=$SECONDS
rm -rf "$tools"
mkdir -p "$tools"
cp "$pinned/package.json" "$pinned/package-lock.json" "$tools/"

export npm_config_nodedir=/usr           # Node's headers: node-gyp downloads none
export npm_config_build_from_source=true # no prebuilt binaries from elsewhere
export npm_config_yes=true               # node-pty's install runs npx node-gyp
export npm_config_audit=false npm_config_fund=false npm_config_update_notifier=false
# npm's download cache and logs, and node-gyp's directory, beside the tools:
# nothing of the install is written elsewhere under the home directory.
export npm_config_cache="$cache/npm" npm_config_devdir="$cache/node-gyp"
npm_quiet=(--no-audit --no-fund --loglevel=error)

cd "$tools"
npm ci --ignore-scripts "${npm_quiet[@]}" >&2
npm rebuild argon2 "${npm_quiet[@]}" >&2

# What code-server's own postinstall does, step by step.
vscode="$tools/node_modules/code-server/lib/vscode"
cd "$vscode"
npm install --omit=dev --ignore-scripts "${npm_quiet[@]}" >&2
# With its binary in place, @vscode/ripgrep's install downloads nothing.
mkdir -p node_modules/@vscode/ripgrep/bin
ln -sf /usr/bin/rg node_modules/@vscode/ripgrep/bin/rg
npm rebuild "${npm_quiet[@]}" >&2
ln -sfn node_modules node_modules.asar
(cd bin/remote-cli && ln -sf code-linux.sh code-server)
(cd bin/helpers && ln -sf browser-linux.sh browser.sh)
(cd extensions && npm install --omit=dev "${npm_quiet[@]}" >&2)

touch "$stamp"
echo "Installed in $((SECONDS - started)) s" >&2
echo "$tools"
