#!/usr/bin/env bash
# Configures build/ as the demo and the tests use it: optimised as a release,
# without debug information (neither needs a debugger's symbols, and the
# compile is a fifth shorter).  Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
# Ninja where it is installed (it keeps every core busy across the targets);
# a tree already configured keeps its generator.
generator=()
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake "${generator[@]}" -S . -B build -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" "$@" >/dev/null
