#!/usr/bin/env bash
# Builds the library and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
tools/configure.sh
cmake --build build -j"$jobs"
cd build && ctest -j"$jobs" --output-on-failure --timeout 300
