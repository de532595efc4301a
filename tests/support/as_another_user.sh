#!/usr/bin/env bash
# The tests that take another path where they run as root than where an
# ordinary user runs them, run as an ordinary user as well where the tests
# run as root (CI does): as uid and gid 65534 through setpriv, from copies
# of the test programs, velto and the library in a folder every user can
# enter (the build may lie where only root enters, as /root is or a folder
# of mktemp -d), with a home and a temporary folder of that user's own.
# Each named test must run and pass there, not skip.  Exit 77 (skipped)
# where the tests run as an ordinary user already, or where no other user
# can be had; the reason is printed.
#
# as_another_user.sh TEST_TOOL TEST_PLATFORM VELTO LIBRARY
set -euo pipefail

test_tool=$1 test_platform=$2 velto=$3 library=$4
# The program and the tests of it that depend on who runs them: a state
# folder that cannot be written (root passes every mode, so as root the
# test itself runs velto as another user), the state folder from $HOME and
# $XDG_STATE_HOME, a second open of a serial port (as root the test opens
# it as another user as well) and the serial line's settings, a held
# line's refusal, a second open within the process of a line it holds, and
# the line a holder that ended leaves (an ordinary user's open meets what
# the system refuses ordinary users: a line's exclusive mode).
tool_tests=(
  ToolFileKinds.AReadOnlyStateFolderServesWhatChangesNothing
  ToolFileKinds.AFifoInPlaceOfTheStateOrItsLockHoldsNoRun
  ToolState.TheFolderIsXdgStateHomeThenHomeAndTheFileIsReplacedWhole
  ToolState.ResetErasesTheSavedStateOnlyWhenConfirmed
)
platform_tests=(
  SerialPortPty.ASecondOpenOfAnOpenPortIsRefused
  SerialPortPty.ALineHeldIsRefusedToAnotherProcessAndLeftAsTheHolderHasIt
  SerialPortPty.LineIsRawAt115200EightNoneOne
  SerialPortPty.ALineStaysHeldForOtherProcessesUntilTheLastOpenOfItCloses
  SerialLineLock.AHolderEndedAnyWayLeavesTheLineToTheNextProcess
)

if [ "$(id -u)" != 0 ]; then
  echo "the tests run as uid $(id -u), an ordinary user, already: they took that user's path"
  exit 77
fi
if ! command -v setpriv >/dev/null; then
  echo "running as root without setpriv (util-linux) to run the tests as another user"
  exit 77
fi
id=65534

# Whether every folder from / down to this one lets others search it.
everyone_enters() {
  local at
  at=$(cd "$1" 2>/dev/null && pwd -P) || return 1
  while :; do
    [ -n "$(find "$at" -maxdepth 0 -perm -o=x)" ] || return 1
    [ "$at" = / ] && return 0
    at=$(dirname "$at")
  done
}
base=""
for candidate in "${TMPDIR:-/tmp}" /tmp /var/tmp /dev/shm; do
  if [ -d "$candidate" ] && everyone_enters "$candidate"; then base=$candidate; break; fi
done
if [ -z "$base" ]; then
  echo "no folder that uid $id can enter to hold the copies (tried ${TMPDIR:-/tmp}, /tmp, /var/tmp, /dev/shm)"
  exit 77
fi
work=$(mktemp -d -p "$base" velto_as_user_XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 755 "$work/bin"
mkdir -m 700 "$work/home" "$work/tmp"
chown "$id:$id" "$work/home" "$work/tmp"
cp "$test_tool" "$work/bin/test_tool"
cp "$test_platform" "$work/bin/test_platform"
cp "$velto" "$work/bin/velto"
cp "$library" "$work/bin/$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')"
chmod 755 "$work"/bin/*

# Runs a copied test program as that user with the named tests; each must
# pass, none be skipped or missing.
run_as_user() {
  local program=$1
  shift
  local filter
  filter=$(IFS=:; echo "$*")
  echo "-- $program as uid $id: $filter"
  local status=0
  setpriv --reuid="$id" --regid="$id" --clear-groups \
    env -u XDG_STATE_HOME HOME="$work/home" TMPDIR="$work/tmp" LD_LIBRARY_PATH="$work/bin" VELTO_TEST_TOOL="$work/bin/velto" \
    "$work/bin/$program" --gtest_filter="$filter" >"$work/out" 2>&1 || status=$?
  cat "$work/out"
  [ "$status" = 0 ] || { echo "FAILED: $program as uid $id exited $status"; exit 1; }
  local test
  for test in "$@"; do
    grep -qxF "[       OK ] $test" <(sed 's/ ([0-9]* ms)$//' "$work/out") ||
      { echo "FAILED: $test did not run and pass as uid $id"; exit 1; }
  done
  if grep -q '^\[  SKIPPED \]' "$work/out"; then echo "FAILED: a test skipped as uid $id"; exit 1; fi
}
run_as_user test_tool "${tool_tests[@]}"
run_as_user test_platform "${platform_tests[@]}"
echo "the tests ran and passed as uid $id"
