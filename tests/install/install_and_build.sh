#!/usr/bin/env bash
# Installs the built library into an empty temporary prefix and builds the
# C program that docs/use-from-your-project.md shows (examples/offline_connect.c)
# against the installed copy as a C99 application, once through the CMake
# package (warnings as errors) and once with that page's pkg-config command;
# both programs run offline, must exit 0 and print the L*a*b* values.  The
# C++ example of the README and docs/cpp.md (examples/measure.cpp, on the
# installed velto/velto.hpp) is built the same two ways and must print the
# L*a*b* values the C snippet printed.  A C++ program then writes into the
# library's log through the installed logging header.
#
# install_and_build.sh BUILD_DIR SOURCE_DIR CMAKE C_COMPILER CXX_COMPILER LIBDIR [FLAGS]
# LIBDIR is the library directory below the prefix; FLAGS go to every
# compile and link of the applications (the sanitizer flags of the build).
set -euo pipefail

build=$(cd "$1" && pwd) source=$(cd "$2" && pwd) cmake=$3 cc=$4 cxx=$5 libdir=$6 flags=${7:-}
snippet=$source/examples/offline_connect.c
cpp_example=$source/examples/measure.cpp

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
log=$work/log

fail() {
  echo "FAILED: $*"
  [ -s "$log" ] && cat "$log"
  exit 1
}
step() {
  echo "-- $*"
  : >"$log"
}

# A page shows an example as it stands in its file: the first code block of
# the language given after the file's name is mentioned.
page_shows() {
  local page=$1 file=$2 language=$3
  step "$page shows ${file#"$source"/} as it stands"
  [ -f "$source/$page" ] || fail "no $page"
  awk -v name="${file#"$source"/}" -v fence="\`\`\`$language" \
      'index($0, name) { seen = 1 }
       seen && $0 == fence { inside = 1; next }
       inside && /^```$/ { exit }
       inside { print }' "$source/$page" >"$work/page_block"
  diff -u "$file" "$work/page_block" >"$log" || fail "the block of $page differs from $file"
}
page_shows docs/use-from-your-project.md "$snippet" c
page_shows docs/cpp.md "$cpp_example" cpp
page_shows README.md "$cpp_example" cpp

step "cmake --install into an empty prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$log" 2>&1 || fail "install"

step "only the library, its headers, the CMake package, the pkg-config file and the velto tool are installed"
(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' |
  sed 's|VeltoSDKTargets-[a-z]*\.cmake$|VeltoSDKTargets-CONFIG.cmake|' | sort) >"$work/installed"
# (The tool where the build made it: it needs CLI11 and nlohmann-json.)
tool=""
[ -x "$build/velto" ] && tool=bin/velto
sort >"$work/expected" <<LIST
include/VeltoSDK.h
include/VeltoSDKLog.h
include/velto/codes.hpp
include/velto/colour.hpp
include/velto/conditions.hpp
include/velto/connection.hpp
include/velto/detail/calls.hpp
include/velto/detail/calls_end.hpp
include/velto/errors.hpp
include/velto/images.hpp
include/velto/instrument.hpp
include/velto/names.hpp
include/velto/simulator.hpp
include/velto/tables.hpp
include/velto/targets.hpp
include/velto/values.hpp
include/velto/velto.hpp
$libdir/libVeltoSDK.so
$libdir/libVeltoSDK.so.2
$libdir/libVeltoSDK.so.2.70.1
$libdir/cmake/VeltoSDK/VeltoSDKConfig.cmake
$libdir/cmake/VeltoSDK/VeltoSDKConfigVersion.cmake
$libdir/cmake/VeltoSDK/VeltoSDKTargets.cmake
$libdir/cmake/VeltoSDK/VeltoSDKTargets-CONFIG.cmake
$libdir/pkgconfig/veltosdk.pc
$tool
LIST
sed -i '/^$/d' "$work/expected"
diff -u "$work/expected" "$work/installed" >"$log" || fail "installed files"

if [ -n "$tool" ]; then
  step "the installed velto finds the installed library and takes a reading"
  "$prefix/bin/velto" --version >"$log" 2>&1 || fail "velto --version"
  grep -qx 'velto 2\.70\.1' "$log" || fail "velto --version: $(cat "$log")"
  "$prefix/bin/velto" --state "$work/state" measure Halvo_1 --calibrate --format csv >"$log" 2>&1 ||
    fail "velto measure Halvo_1"
  grep -q '^1,sample,' "$log" || fail "no reading: $(cat "$log")"
fi

step "the soname carries the major version"
lib=$prefix/$libdir
[ "$(readlink "$lib/libVeltoSDK.so")" = libVeltoSDK.so.2 ] || fail "libVeltoSDK.so -> $(readlink "$lib/libVeltoSDK.so")"
[ "$(readlink "$lib/libVeltoSDK.so.2")" = libVeltoSDK.so.2.70.1 ] || fail "libVeltoSDK.so.2 -> $(readlink "$lib/libVeltoSDK.so.2")"
readelf -d "$lib/libVeltoSDK.so.2.70.1" >"$log"
grep -q 'SONAME.*\[libVeltoSDK\.so\.2\]' "$log" || fail "soname"

# The application links against the installed soname and runs offline.
check_app() {
  local app=$1
  readelf -d "$app" >"$log"
  grep -q 'NEEDED.*\[libVeltoSDK\.so\.2\]' "$log" || fail "$app does not need libVeltoSDK.so.2"
  shift
  : >"$log"
  env -u VeltoSDK_LOG "$@" "$app" >"$log" 2>&1 || fail "$app exited $?"
  grep -q '^L\* = .*a\* = .*b\* = ' "$log" || fail "$app printed no L*a*b* values"
  grep '^L\* = ' "$log" >"$app.lab"
}
# The C++ example prints the L*a*b* of the same first reading of a new
# simulated Halvo_1 as the C snippet.
same_lab() {
  diff -u "$work/cmake-app/app.lab" "$1.lab" >"$log" || fail "$1 printed other L*a*b* values than the C snippet"
}

step "find_package(VeltoSDK 2) and VeltoSDK::VeltoSDK"
"$cmake" -S "$source/tests/install/app" -B "$work/cmake-app" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_C_COMPILER="$cc" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DVELTO_APP_SOURCE="$snippet" -DVELTO_WANT_VERSION=2 >"$log" 2>&1 || fail "configure"
grep -qx "VeltoSDK_DIR:PATH=$lib/cmake/VeltoSDK" "$work/cmake-app/CMakeCache.txt" ||
  fail "the package was not taken from the prefix: $(grep VeltoSDK_DIR "$work/cmake-app/CMakeCache.txt")"
"$cmake" --build "$work/cmake-app" >"$log" 2>&1 || fail "build"
check_app "$work/cmake-app/app"  # the build's run path finds the library

step "the C++ example through find_package(VeltoSDK 2) and VeltoSDK::VeltoSDK"
"$cmake" -S "$source/tests/install/app" -B "$work/cmake-cpp" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DVELTO_APP_SOURCE="$cpp_example" -DVELTO_WANT_VERSION=2 >"$log" 2>&1 || fail "configure"
"$cmake" --build "$work/cmake-cpp" >"$log" 2>&1 || fail "build"
check_app "$work/cmake-cpp/app"
same_lab "$work/cmake-cpp/app"

step "find_package(VeltoSDK 3) is refused"
if "$cmake" -S "$source/tests/install/app" -B "$work/cmake-v3" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_C_COMPILER="$cc" \
  -DVELTO_APP_SOURCE="$snippet" -DVELTO_WANT_VERSION=3 >"$log" 2>&1; then
  fail "a request for version 3 was served by 2.70.1"
fi

step "pkg-config veltosdk"
command -v pkg-config >/dev/null || fail "pkg-config is not installed"
export PKG_CONFIG_LIBDIR=$lib/pkgconfig PKG_CONFIG_PATH=
[ "$(pkg-config --modversion veltosdk)" = 2.70.1 ] || fail "version $(pkg-config --modversion veltosdk)"
[ "$(pkg-config --variable=prefix veltosdk)" = "$prefix" ] || fail "prefix $(pkg-config --variable=prefix veltosdk)"
pkg-config --static --libs veltosdk | grep -q -- '-pthread\|-lpthread' || fail "no thread library in Libs.private"
# The pkg-config command of docs/use-from-your-project.md, with the build's own flags.
# shellcheck disable=SC2046,SC2086  # the flags are word lists
"$cc" -std=c99 $flags "$snippet" $(pkg-config --cflags --libs veltosdk) -o "$work/pc-app" $flags >"$log" 2>&1 ||
  fail "build"
check_app "$work/pc-app" LD_LIBRARY_PATH="$(pkg-config --variable=libdir veltosdk)"

step "the C++ example with pkg-config, as C++17 with warnings as errors"
# shellcheck disable=SC2046,SC2086  # the flags are word lists
"$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror $flags "$cpp_example" $(pkg-config --cflags --libs veltosdk) \
  -o "$work/pc-cpp" $flags >"$log" 2>&1 || fail "build"
check_app "$work/pc-cpp" LD_LIBRARY_PATH="$(pkg-config --variable=libdir veltosdk)"
same_lab "$work/pc-cpp"

step "a C++ program writes into the library's log through VeltoSDKLog.h"
mkdir "$work/logs"
# shellcheck disable=SC2046,SC2086  # the flags are word lists
"$cxx" -std=c++17 -pedantic -Wall -Wextra -Werror $flags "$source/tests/install/log_app.cpp" \
  $(pkg-config --cflags --libs veltosdk) -o "$work/log-app" $flags >"$log" 2>&1 || fail "build"
LD_LIBRARY_PATH="$(pkg-config --variable=libdir veltosdk)" "$work/log-app" "$work/logs" >"$log" 2>&1 ||
  fail "log-app exited $?"
cat "$work"/logs/VeltoSDK_*.log >"$log" 2>&1 || fail "no log file"
grep -q '\[APP\] NOTICE written through VeltoSDKLog.h' "$log" || fail "the application's line is not in the log"

# A tree of the library alone (no tests; the tool configured but not built,
# or switched off) installs the library, its headers and its package: the
# library is the one built here, copied in as its own target would build it.
for tool_option in ON OFF; do
  step "a library-only tree installs (tests off, VELTO_BUILD_TOOL=$tool_option, only the library built)"
  alone=$work/library-only-$tool_option
  "$cmake" -S "$source" -B "$alone" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_CXX_COMPILER="$cxx" -DVELTO_BUILD_TESTS=OFF -DVELTO_BUILD_TOOL="$tool_option" >"$log" 2>&1 ||
    fail "configure"
  cp -P "$build"/libVeltoSDK.so* "$alone"/ || fail "no library in $build"
  "$cmake" --install "$alone" --prefix "$work/prefix-$tool_option" >"$log" 2>&1 || fail "install"
  (cd "$work/prefix-$tool_option" && find . \( -type f -o -type l \) | sed 's|^\./||' |
    sed 's|VeltoSDKTargets-[a-z]*\.cmake$|VeltoSDKTargets-CONFIG.cmake|' | sort) >"$work/installed-alone"
  grep -v '^bin/velto$' "$work/expected" | diff -u - "$work/installed-alone" >"$log" || fail "installed files"
done

echo "installed library found through find_package and pkg-config"
