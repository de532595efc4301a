#!/usr/bin/env bash
# Builds the library and the demo in build/ and runs the demo on the
# instrument at the port given (the simulated Halvo_1 without one); every
# argument goes to the demo.  Needs a C++20 compiler and CMake only: a tree
# this script configures first leaves the tests out (GoogleTest is not
# needed); a tree configured already keeps its choice.
set -euo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc)
# The library and the demo take about 900 processor-seconds to compile.
minutes=$(( (900 + 60 * cores - 1) / (60 * cores) ))
if [ "$minutes" -eq 1 ]; then took="about a minute"; else took="about $minutes minutes"; fi

if [ "${1-}" = --help ] || [ "${1-}" = -h ]; then
  echo "Usage: tools/demo.sh [PORT]"
  echo "Builds the library and the demo in build/ (the first build takes $took"
  echo "on this machine's $cores cores; later runs build only what changed) and runs"
  echo "build/velto_demo PORT. The demo's own usage:"
  echo
  if [ -x build/velto_demo ]; then
    exec build/velto_demo --help
  fi
  echo "  velto_demo [PORT]: PORT is a simulated model (<product>[_<version>], e.g. Halvo_1,"
  echo "  the default, or Wexo_2), COM<n> or IP<address>; once it is built, its --help lists"
  echo "  the simulated models."
  exit 0
fi

tests=OFF
if [ -f build/CMakeCache.txt ]; then
  tests=$(sed -n 's/^VELTO_BUILD_TESTS:BOOL=//p' build/CMakeCache.txt)
fi
if [ ! -x build/velto_demo ]; then
  echo "Building the library and the demo in build/ for the first time: $took on this machine's $cores cores." >&2
fi
# A tree whose tests or benchmarks were asked for on a machine without
# GoogleTest or Google Benchmark goes on without them: the demo needs
# neither.  (Any other fault of the configure shows in the second one.)
if ! tools/configure.sh "-DVELTO_BUILD_TESTS=${tests:-OFF}" 2>/dev/null; then
  echo "tools/demo.sh: build/ does not configure as it is (GoogleTest or Google Benchmark missing?):" \
    "configuring it without the tests and the benchmarks." >&2
  tools/configure.sh -DVELTO_BUILD_TESTS=OFF -DVELTO_BUILD_BENCH=OFF
fi
cmake --build build -j"$cores" --target velto_demo
exec ./build/velto_demo "$@"
