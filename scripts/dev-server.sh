# Sourced by scripts/run.sh: start_dev_server EXE PORT DATA_DIR CONSOLE_LOG
# starts the development server in the background, sets server_pid and returns
# 0 once the server printed its ready line; otherwise prints the server's own
# error to stderr, stops it and returns 1.
start_dev_server() {
  local exe="$1" port="$2" dir="$3" console_log="$4"
  "$exe" --port "$port" --data-dir "$dir" >>"$console_log" 2>&1 &
  server_pid=$!
  local _
  for _ in $(seq 1 100); do
    if grep -q "^listening on http://" "$console_log" 2>/dev/null; then
      echo "dev server: http://127.0.0.1:$port (data and SMS outbox in $dir)"
      return 0
    fi
    if ! kill -0 "$server_pid" 2>/dev/null; then
      wait "$server_pid" 2>/dev/null || true
      server_pid=""
      echo "dev server did not start on port $port:" >&2
      grep -v "^listening on" "$console_log" | tail -n 5 >&2
      return 1
    fi
    sleep 0.1
  done
  kill "$server_pid" 2>/dev/null || true
  server_pid=""
  echo "dev server did not report ready on port $port within 10 s; see $console_log" >&2
  return 1
}
