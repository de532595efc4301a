#!/usr/bin/env bash
# Builds the library and runs the demo on the instrument at the port given
# (the simulated Halvo_1 without one); every argument goes to the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/configure.sh
cmake --build build -j"$(nproc)" --target velto_demo
exec ./build/velto_demo "$@"
