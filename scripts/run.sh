#!/usr/bin/env bash
# Installs what is missing, builds, starts the development game server on
# loopback and runs the game against it. Extra arguments go to the game,
# e.g. scripts/run.sh --headless --seconds 30
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target turret-merge turret-merge-server

data_root="${XDG_DATA_HOME:-$HOME/.local/share}"
server_dir="$data_root/turret-merge-server"
port="${TM_SERVER_PORT:-8787}"
mkdir -p "$server_dir"
console_log="$server_dir/server-console.log"
# The console log carries SMS codes: owner-only, and fresh each run so the ready line is this run's.
( umask 077; : >"$console_log" )

server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [ -x build/release/turret-merge-server ]; then
  build/release/turret-merge-server --port "$port" --data-dir "$server_dir" \
    >>"$console_log" 2>&1 &
  server_pid=$!
  # Wait until it listens (at most ~5 s).
  for _ in $(seq 1 50); do
    grep -q "listening on" "$console_log" 2>/dev/null && break
    sleep 0.1
  done
  echo "dev server: http://127.0.0.1:$port (data and SMS outbox in $server_dir)"
fi

# The game opens a window when a display is available and falls back to headless otherwise.
build/release/turret-merge --server "http://127.0.0.1:$port" "$@"
