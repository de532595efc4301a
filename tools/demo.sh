#!/usr/bin/env bash
# Builds the library and runs the demo against the simulated instrument.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/configure.sh
cmake --build build -j"$(nproc)" --target velto_demo
./build/velto_demo
