#!/usr/bin/env bash
# Runs tools/check_layers.sh on small trees, each with one include, and
# holds its verdict to the rule: a family's folder, in src/Instrument or in
# src/Offline, includes another family's folder only where its device
# classes derive from that family's.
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
  mkdir -p "$dir/src/Instrument/Aro" "$dir/src/Instrument/Bex" "$dir/src/Offline/Aro" "$dir/src/Offline/Bex" "$dir/src/Sensor/Aro"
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

# expect STATUS DERIVED FROM TO: the check's exit status on that tree.
expect() {
  local want=$1
  tree "$work/t" "$2" "$3" "$4"
  out=$("$check" "$work/t" 2>&1)
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAILED: $3 includes $4 (derived: $2): exit $got, expected $want"
    echo "$out"
    failed=1
  elif [ "$want" = 1 ] && ! grep -q "family 'Bex' includes the folder of family 'Aro'" <<<"$out"; then
    echo "FAILED: $3 includes $4: the refusal does not name both families"
    echo "$out"
    failed=1
  fi
}

expect 1 0 Offline/Bex/BexOffline.h Offline/Aro/AroOffline.h
expect 1 0 Instrument/Bex/BexDevice.cpp Offline/Aro/AroOffline.h
expect 1 0 Instrument/Bex/BexDevice.cpp Instrument/Aro/AroDevice2.h
expect 0 1 Offline/Bex/BexOffline.h Offline/Aro/AroOffline.h
expect 0 1 Instrument/Bex/BexDevice.cpp Instrument/Aro/AroDevice2.h
# A concept file of the offline layer, and the command classes, are open.
expect 0 0 Offline/Bex/BexOffline.h Offline/OfflineShared.h
expect 0 0 Instrument/Bex/BexDevice.cpp Sensor/Aro/AroCommands.h

if [ "$failed" = 0 ]; then echo "every case gave the expected verdict"; fi
exit "$failed"
