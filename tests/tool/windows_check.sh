#!/usr/bin/env bash
# velto.exe under wine (the Windows build's check of the tool): `list`
# names the simulated models, and a simulated model's reading goes into a
# CGATS file that holds one reading under a right count; the state file of
# the run is where --state puts it.  An output that names one of velto's
# own files in the state folder as Windows names it (another case, trailing
# dots or blanks, the file's "::$DATA" stream, the folder in another case;
# of a file that exists or not yet) is refused, even with --force, and the
# state stays as it was. A write that Windows refuses is said in its words.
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

# Each spelling of a state folder's own names under Windows' rules.
before=$(md5sum <"$work/state/Halvo_1.state")
for name in 'state\HALVO_1.STATE' 'state\Halvo_1.state.' 'state\Halvo_1.state  ' 'state\Halvo_1.state. .' \
  'state\Halvo_1.state::$DATA' 'state\halvo_1.STATE:$DATA' 'STATE\Halvo_1.state' 'State\HALVO_1.state' \
  'state\HALVO_2.STATE' 'STATE\Halvo_2.state.' 'state\HALVO_1.STATE.LOCK' 'STATE\Halvo_3.state.lock::$DATA'; do
  status=0
  "$emulator" "$velto" --state "$winwork\\state" measure Halvo_1 --force --format cgats -o "$winwork\\$name" \
    </dev/null >/dev/null 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "-o $name: exit $status, not the refusal's 2: $(cat "$work/err")"
  grep -q 'give -o another file' "$work/err" || fail "-o $name: not the refusal: $(cat "$work/err")"
  [ "$(md5sum <"$work/state/Halvo_1.state")" = "$before" ] || fail "-o $name: the state of Halvo_1 changed"
done
[ "$(ls "$work/state")" = Halvo_1.state ] || fail "the refused outputs left files: $(ls "$work/state")"

# A save that Windows refuses is said in the system's words (FormatMessage,
# as strerror's on Linux), never by its number: a folder in the way of the
# state file's replacement, and of the lock.
for blocked in Halvo_1.state Halvo_1.state.lock; do
  mkdir -p "$work/blocked_$blocked/$blocked"
  status=0
  "$emulator" "$velto" --state "$winwork\\blocked_$blocked" --reset --yes info Halvo_1 </dev/null >/dev/null \
    2>"$work/err" || status=$?
  said=$(tr -d '\r' <"$work/err")
  [ "$status" = 2 ] || fail "--reset with a folder at $blocked: exit $status, not 2: $said"
  grep -qE ': cannot be (replaced|made): Access (is )?denied[:.]?' <<<"$said" ||
    fail "--reset with a folder at $blocked: not the system's words for a refused access: $said"
  if grep -qE '\(error [0-9]+\)|Input/output error' <<<"$said"; then fail "--reset with a folder at $blocked: $said"; fi
done

echo "windows_check.sh: velto.exe lists the models and writes a reading into a CGATS file, but never over its own files"
