#!/usr/bin/env bash
# Every .h and .cpp that git tracks, as clang-format writes it with the project's .clang-format:
# prints each difference and exits 1 when any file differs. Exits 77 (skipped) where clang-format
# is not installed. The include check's fixture (tests/layers/fixture/) is left out: its tests
# name its lines by number, as it is.
#
#   scripts/check-format.sh           # the check (the test "format")
#   scripts/check-format.sh --fix     # rewrites the files that differ
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "SKIPPED: $clang_format is not installed (Debian package clang-format)"
  exit 77
fi
if ! files=$(git ls-files -- '*.h' '*.cpp' ':!tests/layers/fixture/'); then
  echo "FAILED: git ls-files found no tracked files here ($PWD)"
  exit 1
fi
mapfile -t files <<<"$files"

if [ "${1:-}" = --fix ]; then
  "$clang_format" -i -- "${files[@]}"
  exit
fi
if ! "$clang_format" --dry-run --Werror -- "${files[@]}"; then
  echo "FAILED: these files differ from clang-format's layout; scripts/check-format.sh --fix rewrites them"
  exit 1
fi
echo "${#files[@]} files as clang-format writes them"
