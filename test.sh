#!/usr/bin/env bash
# Installs what is missing, builds the ci preset (RelWithDebInfo) and the ci-asan preset (the
# sanitizer build), both with every warning an error, and runs the tests of both side by side,
# each tree with a print spooler of its own. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
preop_install_packages build run test

jobs=$(nproc)
presets=(ci ci-asan)
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # The FHIR schema validator of the tests, pinned, into the build folder: the tests fetch nothing.
  scripts/fhir-validator.sh "build/$preset"
done

# The leak suppressions are LeakSanitizer's: AddressSanitizer's own suppressions are of other
# kinds and refuse a file of leak: lines.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One tree's tests, with the print spooler that its printing tests talk to, started here and
# stopped on exit (output in build/test-services/PRESET/); the end-to-end tests start and stop
# a desktop, and where they print a spooler, of their own. The two trees share the processors.
run_tests() {
  local preset=$1 share=$2
  shift 2
  (
    # No set -e here: the cleanup must run whole, and the status is ctest's.
    set +e
    . scripts/test-services.sh
    ctest_pid=
    trap '[ -n "$ctest_pid" ] && kill "$ctest_pid" 2>/dev/null; preop_stop_test_services' EXIT
    trap 'exit 143' TERM INT
    preop_start_test_services "$PWD/build/test-services/$preset"
    # In the background, so that a TERM is handled at once rather than once ctest is done.
    ctest --preset "$preset" -j "$share" "$@" &
    ctest_pid=$!
    wait "$ctest_pid"
  )
}

logs=build/test-logs
mkdir -p "$logs"
pids=()
# The ordinary tree has twice the sanitizer tree's work (every desktop, the install checks), so it
# gets two thirds of the processors.
ci_share=$((jobs * 2 / 3 > 1 ? jobs * 2 / 3 : 1))
asan_share=$((jobs - ci_share > 1 ? jobs - ci_share : 1))
declare -A share=([ci]=$ci_share [ci-asan]=$asan_share)
# On fewer than four processors the sanitizer tree leaves the other desktops' walks and what is
# heard with Orca to the ordinary tree, which runs them all: the code they run is the code the
# sanitizer tree's openbox walks run, and on two processors both trees whole take half an hour.
# There the trees also run one after the other, each with every processor: side by side, one
# test each, the one that ends first leaves its processor idle, and more tests than processors
# make the nested compositors deliver bursts of clicks stretched past the double-click interval.
declare -A only=([ci]="" [ci-asan]="")
one_after_the_other=false
if ((jobs < 4)); then
  only[ci-asan]="--label-exclude e2e_desktop|e2e_heard"
  share=([ci]=$jobs [ci-asan]=$jobs)
  one_after_the_other=true
  echo "== $jobs processors: the trees one after the other; the sanitizer tree leaves out the tests labelled e2e_desktop and e2e_heard"
fi
trap 'kill "${pids[@]}" 2>/dev/null; wait; exit 130' INT TERM
status=0
for preset in "${presets[@]}"; do
  echo "== tests: $preset (output in $logs/$preset.log)"
  # shellcheck disable=SC2086 # the options are words
  run_tests "$preset" "${share[$preset]}" ${only[$preset]} >"$logs/$preset.log" 2>&1 &
  pids+=($!)
  if "$one_after_the_other"; then
    wait "${pids[-1]}" || status=1
  fi
done
if ! "$one_after_the_other"; then
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
fi
for preset in "${presets[@]}"; do
  echo "== tests: $preset"
  cat "$logs/$preset.log"
done
exit $status
