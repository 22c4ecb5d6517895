#!/usr/bin/env bash
# Runs the break_infinity.js reference of the big-number benchmark on an input
# file. Installs the package into bench/node_modules on first use (npm, never
# linked into anything). On any failure it prints "unavailable: REASON" and exits 3.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
inputs="${1:?usage: big_number_reference.sh INPUTS [ROUNDS]}"
rounds="${2:-200}"
if ! command -v node >/dev/null 2>&1; then
  echo "unavailable: node is not installed"
  exit 3
fi
if [ ! -f "$here/node_modules/break_infinity.js/package.json" ]; then
  if ! command -v npm >/dev/null 2>&1; then
    echo "unavailable: npm is not installed"
    exit 3
  fi
  if ! npm install --prefix "$here" --no-save --no-audit --no-fund --loglevel=error break_infinity.js@2.2.0 >&2; then
    echo "unavailable: npm could not install break_infinity.js"
    exit 3
  fi
fi
if ! node "$here/big_number_reference.js" "$inputs" "$rounds"; then
  echo "unavailable: the node script failed"
  exit 3
fi
