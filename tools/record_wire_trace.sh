#!/usr/bin/env bash
# Records the wire trace again: tests/Core/wire_trace.txt, what every
# instrument function sends and answers on every simulated model, offline
# and online against the scripted instrument (tests/Core/test_wire_trace.cpp
# holds the library to it).  Builds test_Core in build/ (tools/configure.sh
# first where build/ does not exist), runs its port at a time, as many at
# once as there are cores, and writes the file whole.  Run it after a change
# that means to alter a sequence or a return code, and commit the file's
# diff with that change (docs/contributing.md says how to read it).
set -euo pipefail

case ${1-} in
  "") ;;
  -h | --help)
    echo "Usage: tools/record_wire_trace.sh"
    echo "Builds build/tests/test_Core and writes tests/Core/wire_trace.txt from what the library sends and answers."
    exit 0 ;;
  *) echo "tools/record_wire_trace.sh: takes no arguments (got: $*)" >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then tools/configure.sh; fi
jobs=$(nproc)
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
  echo "# a connect or a disconnect."
  echo "# Written by tools/record_wire_trace.sh; not edited by hand."
  for port in $ports; do
    if [ ! -s "$dir/$port.txt" ]; then
      echo "tools/record_wire_trace.sh: no lines for $port; the trace is unchanged" >&2
      exit 1
    fi
    cat "$dir/$port.txt"
  done
} >"$dir/trace"
# What changed, grouped: a call whose lines changed alike on several models
# is one group, with those models, what it was and what it is now.
python3 - "$trace" "$dir/trace" <<'GROUPS'
import sys
def lines(path):
    out = {}
    try:
        text = open(path, encoding="utf-8").read().splitlines()
    except FileNotFoundError:
        text = []
    for line in text:
        if line.startswith("#") or ": " not in line:
            continue
        key, _, result = line.partition(": ")
        model, _, call = key.partition(" ")
        out.setdefault((model, call), []).append(result)
    return out
was, now = lines(sys.argv[1]), lines(sys.argv[2])
groups = {}
for key in sorted(set(was) | set(now)):
    before, after = was.get(key, ["(none)"]), now.get(key, ["(none)"])
    if before != after:
        groups.setdefault((key[1], " / ".join(before), " / ".join(after)), []).append(key[0])
for (call, before, after), models in sorted(groups.items()):
    print(f"{call}: {' '.join(models)}\n  was: {before}\n  now: {after}")
print(f"{len(groups)} groups changed" if groups else "the trace is as it was")
GROUPS
mv "$dir/trace" "$trace"
echo "$trace: $(wc -l <"$trace") lines, $(wc -c <"$trace") bytes"
