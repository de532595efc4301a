#!/usr/bin/env bash
# Runs tools/check_layers.sh on small trees, each with one include, and
# holds its verdict to the rule: a family's folder, in src/Instrument or in
# src/Offline, includes another family's folder only where its device
# classes derive from that family's; a concept folder of src/Instrument
# includes no family folder; and a format unit of the command-line
# tool includes nothing of its command line, whatever form the root takes.
#   check_layers_cases.sh SOURCE_DIR
set -u
check=$1/tools/check_layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A tree of two families, Aro and Bex; Bex's device class derives from
# Aro's when `derived` is 1.  `from` includes `to`.
tree() {
  local dir=$1 derived=$2 from=$3 to=$4
  rm -rf "$dir"
  mkdir -p "$dir/src/Instrument/Aro" "$dir/src/Instrument/Bex" "$dir/src/Offline/Aro" "$dir/src/Offline/Bex" "$dir/src/Sensor/Aro" \
    "$dir/src/Instrument/Records" "$dir/src/Instrument/Operations"
  printf 'Sensor\nOffline\nInstrument\n' >"$dir/src/layers.txt"
  echo 'class AroDevice : public BaseDevice {};' >"$dir/src/Instrument/Aro/AroDevice.h"
  if [ "$derived" = 1 ]; then
    echo 'class BexDevice : public AroDevice {};' >"$dir/src/Instrument/Bex/BexDevice.h"
  else
    echo 'class BexDevice : public BaseDevice {};' >"$dir/src/Instrument/Bex/BexDevice.h"
  fi
  touch "$dir/src/${to}"
  echo "#include \"${to}\"" >>"$dir/src/${from}"
}

# judge STATUS MESSAGE WHAT: runs the check on the tree $work/t and holds
# its exit status to STATUS and a refusal's output to MESSAGE.
judge() {
  local want=$1 message=$2 what=$3
  out=$("$check" "$work/t" 2>&1)
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAILED: $what: exit $got, expected $want"
    echo "$out"
    failed=1
  elif [ "$want" = 1 ] && ! grep -q "$message" <<<"$out"; then
    echo "FAILED: $what: the refusal does not name the folders"
    echo "$out"
    failed=1
  fi
}

# expect STATUS DERIVED FROM TO: the check's exit status on that tree.
expect() {
  tree "$work/t" "$2" "$3" "$4"
  judge "$1" "family 'Bex' includes the folder of family 'Aro'" "$3 includes $4 (derived: $2)"
}

expect 1 0 Offline/Bex/BexOffline.h Offline/Aro/AroOffline.h
expect 1 0 Instrument/Bex/BexDevice.cpp Offline/Aro/AroOffline.h
expect 1 0 Instrument/Bex/BexDevice.cpp Instrument/Aro/AroDevice2.h
expect 0 1 Offline/Bex/BexOffline.h Offline/Aro/AroOffline.h
expect 0 1 Instrument/Bex/BexDevice.cpp Instrument/Aro/AroDevice2.h
# A concept file of the offline layer, and the command classes, are open.
expect 0 0 Offline/Bex/BexOffline.h Offline/OfflineShared.h
expect 0 0 Instrument/Bex/BexDevice.cpp Sensor/Aro/AroCommands.h

# A concept folder of the device classes (Records) includes no family
# folder, in src/Instrument or src/Offline; it includes concept folders and
# the command classes.
concept() {
  tree "$work/t" 0 Instrument/Records/RecordFill.h "$2"
  judge "$1" "concept folder 'Records' includes the folder of family 'Aro'" "Instrument/Records/RecordFill.h includes $2"
}
mkdir -p "$work/t"
concept 1 Instrument/Aro/AroDevice2.h
concept 1 Offline/Aro/AroOffline.h
concept 0 Instrument/Operations/Helpers.h
concept 0 Sensor/Aro/AroCommands.h

# A family built on another's wrapped class names it inside the wrapper
# (`public Wrapper<AroDevice2>`): it is a family derived from Aro, not a
# concept folder; a declaration whose bases are on a later line is named as
# unread.
tree "$work/t" 0 Instrument/Bex/BexDevice.cpp Instrument/Aro/AroDevice2.h
echo 'class BexDevice : public CameraSupport<AroDevice2> {};' >"$work/t/src/Instrument/Bex/BexDevice.h"
judge 0 "" "a family derived from a wrapper of Aro's class includes Aro's folder"
printf 'class BexDevice\n    : public AroDevice {};\n' >"$work/t/src/Instrument/Bex/BexDevice.h"
judge 1 "src/Instrument/Bex/BexDevice.h:1: the declaration of family 'Bex''s device class names no base class" \
  "a declaration with its bases on the next line"

# The tool's check reads the same tree whether the root is given as an
# absolute or a relative path: a format unit (Csv) that includes the command
# line's options is refused either way.
rm -rf "$work/t"
mkdir -p "$work/t/src/Sensor" "$work/t/src/Instrument" "$work/t/apps/velto"
printf 'Sensor\nInstrument\n' >"$work/t/src/layers.txt"
echo 'class ReadingWriter {};' >"$work/t/apps/velto/ReadingWriter.h"
printf '#include "ReadingWriter.h"\nclass CsvWriter : public ReadingWriter {};\n' >"$work/t/apps/velto/Csv.h"
printf '#include "Csv.h"\n#include "Options.h"\n' >"$work/t/apps/velto/Csv.cpp"
touch "$work/t/apps/velto/Options.h"
for given in "$work/t" . ./ ../t; do
  out=$(cd "$work/t" && "$check" "$given" 2>&1)
  got=$?
  if [ "$got" != 1 ] || ! grep -q '^apps/velto/Csv.cpp:2:' <<<"$out"; then
    echo "FAILED: root $given: a format unit including Options.h gave exit $got"
    echo "$out"
    failed=1
  fi
done

if [ "$failed" = 0 ]; then echo "every case gave the expected verdict"; fi
exit "$failed"
