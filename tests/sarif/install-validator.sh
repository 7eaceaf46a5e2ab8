#!/usr/bin/env bash
# Installs the SARIF validator (package.json and package-lock.json beside
# this script: ajv and the SARIF 2.1.0 schema, every package pinned by its
# integrity hash) into DIR with `npm ci`, without running any package's
# install scripts, and puts validate-sarif.js there.  The packages are not
# installed again while DIR holds this lock's install.
#
#   tests/sarif/install-validator.sh DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="${1:?usage: install-validator.sh DIR}"
mkdir -p "$dir"
cp "$here/validate-sarif.js" "$dir/"
if [ -d "$dir/node_modules" ] && cmp -s "$here/package-lock.json" "$dir/installed-lock.json"; then
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$dir/"
rm -f "$dir/installed-lock.json"
(cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
cp "$here/package-lock.json" "$dir/installed-lock.json"
