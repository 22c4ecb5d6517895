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

source scripts/dev-server.sh
# A game pointed at a port that some other program holds would talk to that program.
start_dev_server build/release/turret-merge-server "$port" "$server_dir" "$console_log" || exit 1

# The game opens a window when a display is available and falls back to headless otherwise.
build/release/turret-merge --server "http://127.0.0.1:$port" "$@"
