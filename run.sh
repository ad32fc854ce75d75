#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
preop_install_packages build run
cmake --preset default >/dev/null
cmake --build --preset default --target preop -j "$(nproc)"
exec ./build/default/app/preop "$@"
