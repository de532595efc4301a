#!/usr/bin/env bash
# Checks that every include between the folders of src/ points down the
# layer order (lowest first):
#   Base | Logging | Errors | Platform, Engines, Sensor | Communication | Offline | Instrument | Core
# A folder includes only folders on a lower floor; folders on one floor do not
# include each other.  Base holds the file and time services.  Prints each include that runs
# against the order and exits 1 if there is any.
set -u
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root/src" || exit 2

floor() {
  case "$1" in
    Base) echo 0 ;;
    Logging) echo 1 ;;
    Errors) echo 2 ;;
    Platform|Engines|Sensor) echo 3 ;;
    Communication) echo 4 ;;
    Offline) echo 5 ;;
    Instrument) echo 6 ;;
    Core) echo 7 ;;
    *) echo -1 ;;
  esac
}

# The layer a path below src/ belongs to: its first folder.
layer_of() {
  echo "${1%%/*}"
}

bad=0
while IFS= read -r line; do
  file=${line%%:*}
  rest=${line#*:}
  lineno=${rest%%:*}
  target=$(layer_of "$(sed -E 's/^[^"]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$rest")")
  from=$(layer_of "$file")
  [ "$target" = "$from" ] && continue
  ft=$(floor "$from")
  tt=$(floor "$target")
  if [ "$ft" -lt 0 ]; then
    echo "src/$file:$lineno: folder '$from' has no place in the layer order"
    bad=1
  elif [ "$tt" -ge 0 ] && [ "$tt" -ge "$ft" ]; then
    echo "src/$file:$lineno: '$from' includes '$target', which is not below it: ${rest#*:}"
    bad=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' --include='*.h' --include='*.cpp' --include='*.inc' --include='*.def' .  | sed 's#^\./##')
if [ "$bad" -eq 0 ]; then
  echo "layer order holds"
fi
exit "$bad"
