#!/usr/bin/env bash
# Installs what is missing, builds both presets (RelWithDebInfo and the sanitizer build) and runs
# every test of both. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
preop_install_packages

jobs=$(nproc)
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

# The print spooler that the printing tests talk to is started here and stopped on exit, with its
# output in build/test-services/; the end-to-end tests start and stop a desktop of their own.
services_dir="$PWD/build/test-services"
mkdir -p "$services_dir"
cleanup() { preop_stop_test_services || true; }
trap cleanup EXIT
. scripts/test-services.sh
preop_start_test_services "$services_dir"

# The leak suppressions are LeakSanitizer's: AddressSanitizer's own suppressions are of other
# kinds and refuse a file of leak: lines.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
for preset in default asan; do
  echo "== tests: $preset"
  ctest --preset "$preset" -j "$jobs" || status=1
done
exit $status
