#!/usr/bin/env bash
# Builds the Windows DLL (alone first) and its tests in build-win/
# (mingw-w64) and runs them all under wine, then the demo once, then builds
# and runs a C program, a C program that uses threads and a C++ program by
# the commands docs/windows.md gives,
# each from a folder that holds what the page ships.  A new build-win/ is configured
# with the command of docs/windows.md; a tree configured already keeps its settings
# and is brought up to date.  The tests run in a wine prefix of their own:
# made fresh, its services started before any test (a test program started
# first would hand them its output, and CTest would wait for it to the
# time-out), one persistent wineserver, and the null-modem pairs of the
# serial tests (tests/support/SerialPairs.h) joined by socat, the host side
# of some at a new pty's own settings.  Everything is
# removed at the end, also on failure or Ctrl-C.  Fails when the build warns
# or fails, when a test fails, when no test ran, or when the listing found
# no test in a test program.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: tools/test_windows.sh [-j N] [-- CTEST_ARGUMENT ...]
Builds build-win/ (configured first when new:
  cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
and runs every Windows test under wine in a fresh prefix, then the demo.
  -j N   build and run N at a time (default: the number of cores)
A test that fails is run once more (a wine start can fail under load).
Arguments after -- go to ctest, e.g.
  tools/test_windows.sh -- -R Win32       the tests whose names match
  tools/test_windows.sh -- -L timing --repeat until-fail:5
Needs: apt-get install g++-mingw-w64-x86-64-posix wine wine64 socat googletest
USAGE
}

. "$(dirname "$0")/script_options.sh"
read_options tools/test_windows.sh --rest -- "$@"
set -- "${rest[@]}"

cd "$(dirname "$0")/.."
root=$PWD

missing=()
for tool in x86_64-w64-mingw32-g++-posix wine wineboot wineserver socat cmake; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(/usr/src/googletest)
if [ ${#missing[@]} -gt 0 ]; then
  echo "tools/test_windows.sh: missing: ${missing[*]}" >&2
  echo "  apt-get install g++-mingw-w64-x86-64-posix wine wine64 socat googletest" >&2
  exit 1
fi

# The pairs of the serial tests, read from the one list the tests use.
pairs=()
declare -A paired=()
declare -A plain=()
while read -r name first last; do
  if [ "$first" -gt "$last" ]; then
    echo "tools/test_windows.sh: tests/support/SerialPairs.h: the range $first-$last is empty" >&2
    exit 1
  fi
  for ((n = first; n <= last; n++)); do
    if [ -n "${paired[$n]-}" ]; then
      echo "tools/test_windows.sh: tests/support/SerialPairs.h: COM$n is in two ranges" >&2
      exit 1
    fi
    paired[$n]=1
    pairs+=("$n")
    if [[ $name == *Plain* ]]; then plain[$n]=1; fi
  done
done < <(sed -nE 's/^inline constexpr SerialPairs (k[A-Za-z0-9]+)\{([0-9]+), ([0-9]+)\};.*/\1 \2 \3/p' tests/support/SerialPairs.h)
if [ ${#pairs[@]} -eq 0 ]; then
  echo "tools/test_windows.sh: no serial pairs found in tests/support/SerialPairs.h" >&2
  exit 1
fi

# What the run leaves goes into one folder (the build's log, the prefix),
# removed at the end with the socat pairs and the wineserver.
work=$(mktemp -d)
socat_pids=()
server_pid=""
cleanup() {
  local p
  for p in "${socat_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  if [ -d "$work/prefix" ]; then WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  for p in "${socat_pids[@]}" $server_pid; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The page's own commands: the indented block of docs/windows.md whose first
# line starts with the given text, and a run of it in a folder.
page_block() {  # the indented block of the page whose first line starts with $1
  awk -v start="$1" '
    { line = $0; sub(/^[[:space:]]+/, "", line) }
    taking && line == "" { exit }
    taking { print line; next }
    blank && $0 ~ /^    / && index(line, start) == 1 { taking = 1; print line }
    { blank = (line == "") }
  ' "$root/docs/windows.md"
}
run_page_block() {  # runs the block that starts with $1 in $2
  local block
  block=$(page_block "$1")
  if [ -z "$block" ]; then
    echo "tools/test_windows.sh: docs/windows.md has no command block starting with: $1" >&2
    exit 1
  fi
  (cd "$2" && bash -euo pipefail -c "$block") || {
    echo "tools/test_windows.sh: the command block of docs/windows.md failed:" >&2
    echo "$block" >&2
    exit 1
  }
}
# The build: a new tree as docs/windows.md configures it; its output must hold
# no warning.
if [ ! -f build-win/CMakeCache.txt ]; then
  generator=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake "${generator[@]}" -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
fi
# The DLL and its import library alone, by the page's command; then the rest.
run_page_block "cmake --build build-win -j6 --target VeltoSDK" "$root" 2>&1 | tee "$work/build.log"
for built in VeltoSDK.dll VeltoSDK.dll.a; do
  [ -f "build-win/$built" ] || { echo "tools/test_windows.sh: the DLL's build made no build-win/$built" >&2; exit 1; }
done
cmake --build build-win -j"$jobs" 2>&1 | tee -a "$work/build.log"
if grep -E 'warning:' "$work/build.log" >/dev/null; then
  echo "tools/test_windows.sh: the Windows build warns:" >&2
  grep -E 'warning:' "$work/build.log" >&2
  exit 1
fi

# The prefix, made before anything uses it; one wineserver for every
# program; the prefix's services started once, their output going nowhere.
export WINEDEBUG=${WINEDEBUG--all}
export WINEPREFIX=$work/prefix
mkdir "$WINEPREFIX"
echo "Making a wine prefix and starting its services..."
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
wineserver -w
wineserver -p >/dev/null 2>&1 &
server_pid=$!
wine cmd /c exit </dev/null >/dev/null 2>&1

# COM<n> and COM<n+100>: two ptys that socat joins, named in the prefix's
# device folder (a link to the pty itself, as a pty mapped straight to a COM
# port); the tests start once every link is there.  Both are set raw, but
# for the host side of a "Plain" range, which keeps a new pty's settings.
for n in "${pairs[@]}"; do
  host_raw=,rawer
  if [ -n "${plain[$n]-}" ]; then host_raw=; fi
  socat PTY,link="$WINEPREFIX/dosdevices/com$n"$host_raw PTY,link="$WINEPREFIX/dosdevices/com$((n + 100))",rawer \
    2>>"$work/socat.log" &
  socat_pids+=($!)
done
for ((waited = 0; ; waited++)); do
  absent=0
  for n in "${pairs[@]}"; do
    [ -e "$WINEPREFIX/dosdevices/com$n" ] && [ -e "$WINEPREFIX/dosdevices/com$((n + 100))" ] || absent=$((absent + 1))
  done
  [ "$absent" -eq 0 ] && break
  if [ "$waited" -ge 100 ]; then
    echo "tools/test_windows.sh: $absent of ${#pairs[@]} serial pairs did not appear" >&2
    cat "$work/socat.log" >&2
    exit 1
  fi
  sleep 0.1
done

# The listing: CTest asks every test program for its tests (through wine)
# and keeps the lists; each program must hold some.  Under load a wine
# start can fail without any output of the program; the listing then asks
# again (the lists it has kept stay), three times in all.
cd "$root/build-win"
for attempt in 1 2 3; do
  if ctest --show-only=json-v1 >"$work/tests.json" 2>"$work/listing.log"; then break; fi
  if [ "$attempt" -eq 3 ]; then
    cat "$work/listing.log" >&2
    echo "tools/test_windows.sh: the listing failed three times" >&2
    exit 1
  fi
  echo "tools/test_windows.sh: the listing failed (attempt $attempt); asking again"
done
shopt -s nullglob
programs=(test_*.exe)
shopt -u nullglob
if [ ${#programs[@]} -eq 0 ]; then
  echo "tools/test_windows.sh: build-win/ holds no test program (configured with -DVELTO_BUILD_TESTS=OFF?)" >&2
  exit 1
fi
empty=()
for program in "${programs[@]}"; do
  grep -q "/$program\"" "$work/tests.json" || empty+=("$program")
done
if [ ${#empty[@]} -gt 0 ]; then
  echo "tools/test_windows.sh: the listing found no test in: ${empty[*]}" >&2
  exit 1
fi

# A test that fails is run once more (under load a wine start can fail
# without any output of the program), unless the arguments repeat otherwise.
# The checks of the sources alone (the label `sources`) read on the build
# machine what the native build's tests read: they are left out.
repeat=(--repeat until-pass:2)
for arg in "$@"; do
  case $arg in --repeat | --repeat=* | --repeat-until-fail | --repeat-until-fail=*) repeat=() ;; esac
done
ctest -j"$jobs" --output-on-failure --timeout 300 --no-tests=error -LE sources "${repeat[@]}" "$@"
wine velto_demo.exe </dev/null >/dev/null

# An application's roads, run as docs/windows.md writes them: its command
# blocks, taken from the page, run in a folder that reaches the sources and
# build-win/ by the page's relative names; each program then runs from a
# folder that holds it and VeltoSDK.dll alone (what the page ships) and
# must print its L*a*b* reading.  The roads: a C program linked against
# VeltoSDK.dll.a; the same linked against an import library made from a
# .def file of the DLL's exports (the road of a toolchain that cannot read
# VeltoSDK.dll.a, such as MSVC's lib /def), a C++ program on velto.hpp,
# linked -static, and a C program that uses threads
# (tests/programs/threaded_station.c) built by the page's C command with
# its own file names in place of the example's; the imports of each must be
# system DLLs and VeltoSDK.dll alone.
app=$work/app
mkdir -p "$app/src" "$app/dll.a" "$app/def" "$app/cpp" "$app/threads"
ln -s "$root/include" "$root/examples" "$root/build-win" "$app/src/"
run_page_block "x86_64-w64-mingw32-gcc-posix" "$app/src"
mv "$app/src/offline_connect.exe" "$app/dll.a/"
run_page_block '{ echo "LIBRARY VeltoSDK.dll"' "$app/src"
mv "$app/src/offline_connect.exe" "$app/def/"
run_page_block "x86_64-w64-mingw32-g++-posix" "$app/src"
mv "$app/src/measure.exe" "$app/cpp/"
c_block=$(page_block "x86_64-w64-mingw32-gcc-posix")
threaded=${c_block//examples\/offline_connect.c/threaded_station.c}
threaded=${threaded//offline_connect.exe/threaded_station.exe}
if [[ $threaded != *threaded_station.c* || $threaded != *threaded_station.exe* ]]; then
  echo "tools/test_windows.sh: the C command of docs/windows.md names no examples/offline_connect.c" \
    "and offline_connect.exe to build the threaded program by:" >&2
  echo "$c_block" >&2
  exit 1
fi
cp "$root/tests/programs/threaded_station.c" "$app/src/"
(cd "$app/src" && bash -euo pipefail -c "$threaded") || {
  echo "tools/test_windows.sh: the C command of docs/windows.md failed on a program that uses threads:" >&2
  echo "$threaded" >&2
  exit 1
}
mv "$app/src/threaded_station.exe" "$app/threads/"
# The examples' own code compiles without a warning.
x86_64-w64-mingw32-gcc-posix -std=c99 -Wall -Wextra -Werror -fsyntax-only -DVELTO_SHARED_IMPORT -I"$root/include" \
  "$root/examples/offline_connect.c"
x86_64-w64-mingw32-g++-posix -std=c++17 -Wall -Wextra -Werror -fsyntax-only -DVELTO_SHARED_IMPORT -I"$root/include" \
  "$root/examples/measure.cpp"
x86_64-w64-mingw32-gcc-posix -std=c99 -Wall -Wextra -Werror -fsyntax-only -DVELTO_SHARED_IMPORT -I"$root/include" \
  "$root/tests/programs/threaded_station.c"
# Each road's program prints one reading; the threaded one, one per thread.
for road in dll.a def cpp threads; do
  program=$(cd "$app/$road" && ls -- *.exe)
  imports=$(x86_64-w64-mingw32-objdump -p "$app/$road/$program" | sed -nE 's/^[[:space:]]*DLL Name: (.*)$/\1/p' |
    grep -viE '^(KERNEL32|msvcrt|VeltoSDK)\.dll$' || true)
  if [ -n "$imports" ]; then
    echo "tools/test_windows.sh: $program of the $road road, built as docs/windows.md says, imports DLLs" \
      "it does not ship:" $imports >&2
    exit 1
  fi
  cp "$root/build-win/VeltoSDK.dll" "$app/$road/"
  want=1
  if [ "$road" = threads ]; then want=2; fi
  status=0
  printed=$(cd "$app/$road" && wine "$program" </dev/null | tr -d '\r') || status=$?
  readings=$(grep -cE '^L\* = -?[0-9]+\.[0-9]{2}  a\* = -?[0-9]+\.[0-9]{2}  b\* = -?[0-9]+\.[0-9]{2}$' <<<"$printed" || true)
  if [ "$status" -ne 0 ] || [ "$readings" -ne "$want" ]; then
    echo "tools/test_windows.sh: $program of the $road road ended with status $status and printed" \
      "$readings of $want readings: $printed" >&2
    exit 1
  fi
done
# velto.exe beside the DLL, without --state, keeps its state in
# %LOCALAPPDATA%\velto (wine hands no HOME to a Windows program, and
# XDG_STATE_HOME is left out here).
cp "$root/build-win/velto.exe" "$app/dll.a/"
(cd "$app/dll.a" && env -u XDG_STATE_HOME wine velto.exe measure Halvo_1 --calibrate </dev/null >/dev/null)
local_app=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% </dev/null | tr -d '\r')")
if [ ! -f "$local_app/velto/Halvo_1.state" ]; then
  echo "tools/test_windows.sh: velto.exe kept no state in %LOCALAPPDATA%\\velto ($local_app/velto)" >&2
  exit 1
fi
echo "tools/test_windows.sh: the Windows tests, the demo and an application's C, threaded C and C++ programs passed"
