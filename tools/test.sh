#!/usr/bin/env bash
# Builds the library and every test in build/ and runs them all, whatever
# an earlier command left in build/, and beside them the Python package's
# tests on that library.  Fails when a test fails, when no test ran, when CTest knows fewer
# tests than the test programs hold (a stale tree), when a test's name prints
# its parameter instead of naming it, or when no Python with NumPy and pytest
# is there for the Python tests.  It builds and runs as many at once as there
# are cores, or as -j N says (on a machine others share).
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: tools/test.sh [-j N]
Builds the library and every test in build/ (configured by tools/configure.sh where it is new;
a tree that exists keeps its options) and runs them all with CTest,
and beside them the Python package's tests (python/tests) with pytest on that library.
  -j N   build and run N at a time (default: the number of cores)
USAGE
}
. "$(dirname "$0")/script_options.sh"
read_options tools/test.sh -- "$@"

cd "$(dirname "$0")/.."
# A new tree is configured as tools/configure.sh does; a tree that exists
# keeps the options it was configured with (its build type, flags,
# launcher, generator), so that it is not rebuilt whole for another set of
# flags, and gets only the tests turned on.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DVELTO_BUILD_TESTS=ON >/dev/null
else
  tools/configure.sh -DVELTO_BUILD_TESTS=ON
fi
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

# The Python tests, with the first python3 on PATH that has NumPy and pytest,
# else Debian's.  pytest fails when a test fails and when it collects none.
# They run beside CTest's tests, their reports printed once those have
# ended: most of the time of either goes to waiting (time-outs, processes
# started, the instruments' pauses), and on one core pytest would take
# longer than all of CTest's tests on eight.  Two pytest processes share
# them: the generator's checks of the package's tables (test_capi.py, which
# runs tools/gen_capi.py some sixty times, a third of pytest's time) and
# the rest.
python=$(tools/find_python.sh numpy pytest)
pytest_logs=$(mktemp -d)
pytest_names=()
pytest_pids=()
cleanup() {
  local p
  for p in "${pytest_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$pytest_logs"
}
trap cleanup EXIT
start_pytest() {  # a name for its report, then pytest's arguments
  local name=$1
  shift
  VELTOSDK_LIBRARY="$PWD/build/libVeltoSDK.so.2" "$python" -m pytest -q -p no:cacheprovider "$@" \
    >"$pytest_logs/$name" 2>&1 &
  pytest_names+=("$name")
  pytest_pids+=($!)
}
start_pytest "the generator's checks" python/tests/test_capi.py
start_pytest "the package's tests" python/tests --ignore=python/tests/test_capi.py

ctest_status=0
(cd build && ctest -j"$jobs" --output-on-failure --timeout 300 --no-tests=error) || ctest_status=$?
pytest_status=0
for i in "${!pytest_pids[@]}"; do
  status=0
  wait "${pytest_pids[$i]}" || status=$?
  echo "pytest, ${pytest_names[$i]}:"
  cat "$pytest_logs/${pytest_names[$i]}"
  if [ "$status" -ne 0 ]; then pytest_status=$status; fi
done
pytest_pids=()
if [ "$ctest_status" -ne 0 ] || [ "$pytest_status" -ne 0 ]; then
  echo "tools/test.sh: CTest's tests ended with status $ctest_status, the Python tests with $pytest_status" >&2
  exit 1
fi
