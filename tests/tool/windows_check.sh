#!/usr/bin/env bash
# velto.exe under wine (the Windows build's check of the tool): `list`
# names the simulated models, and a simulated model's reading goes into a
# CGATS file that holds one reading under a right count; the state file of
# the run is where --state puts it.
#   windows_check.sh EMULATOR VELTO_EXE
set -euo pipefail
emulator=$1
velto=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windows_check.sh: $*" >&2; exit 1; }

list=$("$emulator" "$velto" list </dev/null | tr -d '\r')
grep -qx '  Halvo_1' <<<"$list" || fail "list does not name Halvo_1: $list"
grep -qx '  Vardix' <<<"$list" || fail "list does not name Vardix: $list"

# Windows paths of the work folder (wine maps the build machine's / to Z:).
winwork=$(winepath -w "$work" 2>/dev/null || echo "Z:${work//\//\\}")
"$emulator" "$velto" --state "$winwork\\state" measure Halvo_1 --calibrate --name paper --format cgats \
  -o "$winwork\\reading.cgats" </dev/null >"$work/out" 2>"$work/err" || fail "measure failed: $(cat "$work/err")"
file=$work/reading.cgats
[ -f "$file" ] || fail "no CGATS file"
tr -d '\r' <"$file" >"$work/unix.cgats"
head -1 "$work/unix.cgats" | grep -qx 'CGATS.17' || fail "the first line is not CGATS.17"
grep -q '^NUMBER_OF_SETS	1 *$' "$work/unix.cgats" || fail "NUMBER_OF_SETS is not 1"
rows=$(sed -n '/^BEGIN_DATA$/,/^END_DATA$/p' "$work/unix.cgats" | grep -c '^1	paper	')
[ "$rows" = 1 ] || fail "the reading's row is not there"
[ "$(tail -1 "$work/unix.cgats")" = END_DATA ] || fail "END_DATA does not end the file"
[ -f "$work/state/Halvo_1.state" ] || fail "no state file"
# The next run measures at once: the state came back.
"$emulator" "$velto" --state "$winwork\\state" measure Halvo_1 </dev/null >/dev/null 2>"$work/err" ||
  fail "the second run did not measure: $(cat "$work/err")"
echo "windows_check.sh: velto.exe lists the models and writes a reading into a CGATS file"
