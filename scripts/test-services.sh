# Starting and stopping the services the tests need. Sourced by test.sh, which stops them on exit.
# Each service writes its output to a log file under the directory given, never to the terminal.

PREOP_SERVICE_PIDS=()

preop_start_test_services() {
  local dir=$1
  mkdir -p "$dir"
}

preop_stop_test_services() {
  local pid
  for pid in "${PREOP_SERVICE_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${PREOP_SERVICE_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  PREOP_SERVICE_PIDS=()
}
