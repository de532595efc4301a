#!/usr/bin/env bash
# Checks that every include between the folders of src/ points down the
# layer order (lowest first):
#   Base | Logging | Errors | Platform, Engines, Sensor | Communication | Offline | Instrument | Core
# A folder includes only folders on a lower floor; folders on one floor do not
# include each other.  Base holds the file and time services and the locks.  Prints each include that runs
# against the order and exits 1 if there is any.
# In the command-line tool (apps/velto), the file formats and the readings' colour model stand below
# the command line: no unit they reach (a header, and the .cpp beside it) includes CLI11 or Options.h,
# or declares CLI's classes, and no format's unit includes the table of the formats.  One grep and one awk pass:
# the check takes well under a second on the whole tree.
#   tools/check_layers.sh [ROOT]   ROOT: the repository (default: this script's)
set -u
usage() { echo "Usage: tools/check_layers.sh [ROOT]  (ROOT: the repository, default this script's)"; }
case ${1-} in
  -h | --help) usage; exit 0 ;;
  -*) echo "tools/check_layers.sh: unknown option: $1" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 1 ]; then usage >&2; exit 2; fi
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
if [ ! -d "$root/src" ]; then
  echo "tools/check_layers.sh: $root has no src/ folder" >&2
  usage >&2
  exit 2
fi
cd "$root/src" || exit 2

src_status=0
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' \
    --include='*.h' --include='*.cpp' --include='*.inl' --include='*.inc' --include='*.def' . |
  sed 's#^\./##' |
  awk '
    BEGIN {
      split("Base Logging Errors Platform Engines Sensor Communication Offline Instrument Core", names, " ")
      split("0 1 2 3 3 3 4 5 6 7", floors, " ")
      for (i in names) floor[names[i]] = floors[i]
      bad = 0
    }
    {
      # file:line:text, the text possibly holding further colons
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      lineno = rest; sub(/:.*/, "", lineno)
      text = substr(rest, length(lineno) + 2)
      target = text
      sub(/^[^"]*#[[:space:]]*include[[:space:]]*"/, "", target)
      sub(/\/.*/, "", target)
      from = file; sub(/\/.*/, "", from)
      if (target == from) next
      if (!(from in floor)) {
        printf "src/%s:%s: folder '\''%s'\'' has no place in the layer order\n", file, lineno, from
        bad = 1
      } else if ((target in floor) && floor[target] >= floor[from]) {
        printf "src/%s:%s: '\''%s'\'' includes '\''%s'\'', which is not below it: %s\n", file, lineno, from, target, text
        bad = 1
      }
    }
    END {
      if (!bad) print "layer order holds"
      exit bad
    }' || src_status=1

# The tool's format units: each format's unit (its header declares a class
# derived from ReadingWriter; a command's header that only uses one is not
# one), the table of the formats, the readers' common steps and the colour
# model; then every unit they include, header and .cpp.
tool_status=0
tool="$root/apps/velto"
if [ -d "$tool" ]; then
  cd "$tool" || exit 2
  queue="ReadingWriter.h Formats.h Formats.cpp ReadingFiles.cpp ColorModel.h ColorModel.cpp"
  for h in $(grep -lE 'public[[:space:]]+ReadingWriter\b' -- *.h); do
    queue="$queue $h ${h%.h}.cpp"
  done
  seen=" "
  while [ -n "${queue// /}" ]; do
    set -- $queue
    f=$1
    shift
    queue="$*"
    case $seen in *" $f "*) continue ;; esac
    seen="$seen$f "
    [ -f "$f" ] || continue
    if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<CLI/|"Options\.h")|^[[:space:]]*namespace[[:space:]]+CLI\b' "$f" |
        sed "s#^#apps/velto/$f:#; s#\$# (a file format unit reaches the command line)#" | grep .; then
      tool_status=1
    fi
    for inc in $(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]+)".*/\1/p' "$f"); do
      [ -f "$inc" ] && queue="$queue $inc"
      case $inc in *.h) [ -f "${inc%.h}.cpp" ] && queue="$queue ${inc%.h}.cpp" ;; esac
    done
  done
  # A format's unit is listed by the table of the formats, so it does not
  # include that table (Formats.h), nor does the interface they share.
  for f in ReadingWriter.h $(grep -lE 'public[[:space:]]+ReadingWriter\b' -- *.h); do
    for u in "$f" "${f%.h}.cpp"; do
      [ -f "$u" ] || continue
      if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"Formats\.h"' "$u" |
          sed "s#^#apps/velto/$u:#; s#\$# (a file format unit includes the table that lists it)#" | grep .; then
        tool_status=1
      fi
    done
  done
  if [ $tool_status -eq 0 ]; then echo "the tool's file formats stand below its command line"; fi
fi
exit $((src_status | tool_status))
