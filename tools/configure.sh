#!/usr/bin/env bash
# Configures build/, the tree of the demo and the tests.  It states the
# options it relies on: a release build with CMake's own release flags (the
# flags of the installed library, so that the tests test what is installed),
# and the tests built unless an argument says otherwise.  Options it does
# not name keep the value the tree has.  A new tree uses Ninja where it is
# installed (it keeps every core busy across the targets); a tree that
# exists keeps its generator.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: tools/configure.sh [-DOPTION=VALUE ...]
Configures build/ as a release build (-O3 -DNDEBUG) with the tests
(VELTO_BUILD_TESTS=ON); every argument goes to cmake after these, e.g.
  tools/configure.sh -DVELTO_BUILD_BENCH=ON     the benchmarks as well
  tools/configure.sh -DVELTO_BUILD_TESTS=OFF    without the tests (no GoogleTest needed)
USAGE
}
for arg in "$@"; do
  case $arg in
    -h | --help) usage; exit 0 ;;
    -D?*) ;;
    *) echo "tools/configure.sh: not a -D option: $arg" >&2; usage >&2; exit 2 ;;
  esac
done

cd "$(dirname "$0")/.."
generator=()
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
# (The configure's own report is left out; its errors still show.)
cmake "${generator[@]}" -S . -B build -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O3 -DNDEBUG" \
  -DVELTO_BUILD_TESTS=ON "$@" >/dev/null
