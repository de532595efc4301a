#!/usr/bin/env bash
# Builds the library and every test in build/ and runs them all, whatever
# an earlier command left in build/, then the Python package's tests on that
# library.  Fails when a test fails, when no test ran, when CTest knows fewer
# tests than the test programs hold (a stale tree), when a test's name prints
# its parameter instead of naming it, or when no Python with NumPy and pytest
# is there for the Python tests.  It builds and runs as many at once as there
# are cores, or as -j N says (on a machine others share).
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: tools/test.sh [-j N]
Builds the library and every test in build/ (tools/configure.sh) and runs them all with CTest,
then the Python package's tests (python/tests) with pytest on that library.
  -j N   build and run N at a time (default: the number of cores)
USAGE
}
. "$(dirname "$0")/script_options.sh"
read_options tools/test.sh -- "$@"

cd "$(dirname "$0")/.."
tools/configure.sh -DVELTO_BUILD_TESTS=ON
cmake --build build -j"$jobs"

# The tests the programs hold (GoogleTest lists a test per line, indented
# under its suite), and the tests CTest will run.
held=0
for program in build/tests/test_* build/tests/tool/test_*; do
  if [ -f "$program" ] && [ -x "$program" ]; then
    n=$("$program" --gtest_list_tests | grep -c '^  ' || true)
    held=$((held + n))
  fi
done
listed=$(cd build && ctest -N)
known=$(sed -n 's/^Total Tests: //p' <<<"$listed")
if [ "${known:-0}" -lt "$held" ]; then
  echo "tools/test.sh: CTest knows ${known:-0} tests, the test programs hold $held: build/ is stale" >&2
  exit 1
fi
# A test's name says its case and stays the same from run to run: no
# parameter printed as bytes, no type or value comment of GoogleTest's.
if unstable=$(grep -E 'GetParam\(\)|TypeParam =|byte object' <<<"$listed"); then
  echo "tools/test.sh: test names that print their parameter instead of naming it:" >&2
  echo "$unstable" >&2
  exit 1
fi

(cd build && ctest -j"$jobs" --output-on-failure --timeout 300 --no-tests=error)

# The Python tests, with the first python3 on PATH that has NumPy and pytest,
# else Debian's.  pytest fails when a test fails and when it collects none.
python=$(tools/find_python.sh numpy pytest)
VELTOSDK_LIBRARY="$PWD/build/libVeltoSDK.so.2" "$python" -m pytest -q -p no:cacheprovider python/tests
