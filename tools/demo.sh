#!/usr/bin/env bash
# Builds the library and runs the demo against the simulated instrument.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target velto_demo
./build/velto_demo
