#!/usr/bin/env bash
# Records the wire trace again: tests/Core/wire_trace.txt, what every
# instrument function sends and answers on every simulated model, offline
# and online against the scripted instrument (tests/Core/test_wire_trace.cpp
# holds the library to it), and tests/Core/wire_payloads.txt, the fields
# each payload digest of the trace stands for.  Builds test_Core in build/ (tools/configure.sh
# first where build/ does not exist), runs its port at a time, as many at
# once as there are cores (or as -j N says), and writes the file whole.  Run
# it after a change that means to alter a sequence or a return code, and
# commit the file's diff with that change (docs/contributing.md says how to
# read it).
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: tools/record_wire_trace.sh [-j N]
Builds build/tests/test_Core and writes tests/Core/wire_trace.txt from what the library sends and answers.
  -j N   build and run N at a time (default: the number of cores)
USAGE
}
. "$(dirname "$0")/script_options.sh"
read_options tools/record_wire_trace.sh -- "$@"

cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then tools/configure.sh; fi
cmake --build build -j"$jobs" --target test_Core
program=build/tests/test_Core
ports=$("$program" --gtest_list_tests --gtest_filter='Ports/WireTrace.*' | sed -n 's/^  SendsAndAnswersAsRecorded\/\([A-Za-z0-9_]*\).*/\1/p')
if [ -z "$ports" ]; then
  echo "tools/record_wire_trace.sh: $program lists no port of the wire trace" >&2
  exit 1
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A port a process; a port whose run fails (or writes nothing) stops the record.
if ! printf '%s\n' $ports | xargs -P "$jobs" -I{} env VELTO_WIRE_TRACE_RECORD="$dir" "$program" \
  --gtest_filter='Ports/WireTrace.SendsAndAnswersAsRecorded/{}' --gtest_brief=1 >"$dir/log" 2>&1; then
  cat "$dir/log" >&2
  echo "tools/record_wire_trace.sh: a port's run failed (above); the trace is unchanged" >&2
  exit 1
fi
trace=tests/Core/wire_trace.txt
{
  echo "# What every instrument function sends and answers on every simulated model"
  echo "# (tests/Core/test_wire_trace.cpp): a call a line, \"<port> <call>: <commands> =<code>\","
  echo "# the commands the call sent in order (\"*n\": n times running) and its return code,"
  echo "# offline | online, instrument mode 0 | online, mode 1 ('\"': as the column before)."
  echo "# <call> is a function with every argument zero (0) or every number 1 (1), or both"
  echo "# where they answer alike, each function on a fresh connection; a scenario's step;"
  echo "# a connect or a disconnect. \"#<digest>\": what the command sent, whose fields"
  echo "# tests/Core/wire_payloads.txt lists."
  echo "# Written by tools/record_wire_trace.sh; not edited by hand."
  for port in $ports; do
    if [ ! -s "$dir/$port.txt" ]; then
      echo "tools/record_wire_trace.sh: no lines for $port; the trace is unchanged" >&2
      exit 1
    fi
    cat "$dir/$port.txt"
  done
} >"$dir/trace"
# What each payload digest stands for: the fields it sent, as the ports'
# runs listed them (a digest of one tag may stand for several families'
# payloads, whose fields they name otherwise: a line each).
payloads=tests/Core/wire_payloads.txt
{
  echo "# What each payload digest of tests/Core/wire_trace.txt stands for: \"<command>#<digest>\" and"
  echo "# the fields it sent in wire order, \"Name=value\" each (a list's elements comma-separated,"
  echo "# a run of one value \"v*n\"; a byte string as quoted text or as its bytes); a digest"
  echo "# of one command that stands for the payloads of several families has a line each."
  echo "# Written by tools/record_wire_trace.sh with the trace; not edited by hand."
  cat "$dir"/*.payloads | LC_ALL=C sort -u
} >"$dir/payloads"
# What changed, grouped: a call whose lines changed alike on several models
# is one group, with those models and the change (the fields a payload
# changed in); a new model is compared with the model it stands on.
python3 tools/wire_trace_diff.py "$trace" "$dir/trace" "$payloads" "$dir/payloads"
mv "$dir/trace" "$trace"
mv "$dir/payloads" "$payloads"
echo "$trace: $(wc -l <"$trace") lines, $(wc -c <"$trace") bytes; $payloads: $(wc -l <"$payloads") lines"
