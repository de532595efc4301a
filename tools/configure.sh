#!/usr/bin/env bash
# Configures build/ as the demo and the tests use it: optimised as a release,
# without debug information (neither needs a debugger's symbols, and the
# compile is a fifth shorter).  Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" "$@" >/dev/null
