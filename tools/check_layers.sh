#!/usr/bin/env bash
# Checks that every include between the folders of src/ points down the
# layer order of src/layers.txt (one floor a line, lowest first): a folder
# includes only folders on a lower floor; folders on one floor do not
# include each other.
# A model family's folder of device classes (src/Instrument/<F>) and of
# offline handlers (src/Offline/<F>) includes no other family's folder, in
# src/Instrument or src/Offline, but those of the families its device
# classes derive from, as the class declarations say ("class <F>Device... :
# public <G>Device...", or a wrapper of it, "public W<GDevice...>", on the
# declaration's line); what several families share lives in a folder or
# file named by its concept.  A concept folder of src/Instrument (Records,
# Operations, CameraSupport...: any folder there that is not a family's)
# includes no family folder of src/Instrument or src/Offline: what a family
# line shares lives in the folder of the family it derives from, what all
# share in the concept folder.  The command classes of any family
# (src/Sensor/<G>) stay open to it, as the shared bodies are instantiated
# over the command classes of the families built on them.
# Prints each include that runs against these and exits 1 if there is any.
# In the command-line tool (apps/velto), the file formats and the readings' colour model stand below
# the command line: no unit they reach (a header, and the .cpp beside it) includes CLI11 or Options.h,
# or declares CLI's classes, and no format's unit includes the table of the formats.  A few grep and
# awk passes: the check takes well under a second on the whole tree.
#   tools/check_layers.sh [ROOT]   ROOT: the repository (default: this script's)
set -u
usage() { echo "Usage: tools/check_layers.sh [ROOT]  (ROOT: the repository, default this script's)"; }
case ${1-} in
  -h | --help) usage; exit 0 ;;
  -*) echo "tools/check_layers.sh: unknown option: $1" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 1 ]; then usage >&2; exit 2; fi
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
if [ ! -d "$root/src" ] || [ ! -f "$root/src/layers.txt" ]; then
  echo "tools/check_layers.sh: $root has no src/ folder with its layers.txt" >&2
  usage >&2
  exit 2
fi
# The checks below change folder (src/, then apps/velto): a relative root
# is made absolute first, so that both checks read the same tree.
root=$(cd "$root" && pwd) || exit 2
cd "$root/src" || exit 2

# The floors as "floor <n> <folder>" lines; the families as "base <F> <G>"
# lines, one for each device class of F derived from a device class of G,
# however the class names it on the declaration's line (`public GDevice2`,
# `public QorCameraSupportDevice<GDevice2>`, several bases).  A declaration
# of a family's device class whose line names no base class it can read
# (the bases on a later line) is an error of its own: the check cannot tell
# which families that folder may include.
floors=$(sed 's/#.*//' layers.txt | awk 'NF { ++n; for (i = 1; i <= NF; ++i) print "floor", n, $i }')
declarations=$(grep -rnE '^[[:space:]]*class[[:space:]]+[A-Z][a-z]+Device[0-9]*([[:space:]]|:|$)' --include='*.h' Instrument |
  awk '
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      lineno = rest; sub(/:.*/, "", lineno)
      text = substr(rest, length(lineno) + 2)
      if (text ~ /;[[:space:]]*$/ && text !~ /[{:]/) next  # a declaration only
      name = text; sub(/^[[:space:]]*class[[:space:]]+/, "", name); sub(/Device.*/, "", name)
      colon = index(text, ":")
      found = 0
      if (colon > 0) {
        n = split(substr(text, colon + 1), words, /[^A-Za-z0-9_]+/)
        for (i = 1; i <= n; ++i)
          if (words[i] ~ /^[A-Z][a-z]+Device[0-9]*$/) {
            base = words[i]; sub(/Device[0-9]*$/, "", base)
            print "base", name, base
            found = 1
          }
      }
      if (!found) print "unread", name, file, lineno
    }')
bases=$(awk '$1 == "base" { print }' <<<"$declarations" |
  while read -r _ f g; do if [ -d "Instrument/$f" ]; then echo "base $f $g"; fi; done | sort -u)
unread_status=0
while read -r kind f file lineno; do
  [ "$kind" = unread ] && [ -d "Instrument/$f" ] || continue
  echo "src/$file:$lineno: the declaration of family '$f''s device class names no base class on its line: write its bases there (class ${f}Device : public ...), or the check cannot tell which families its folder may include"
  unread_status=1
done <<<"$declarations"

src_status=0
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' \
    --include='*.h' --include='*.cpp' --include='*.inl' --include='*.inc' --include='*.def' . |
  sed 's#^\./##' |
  { printf '%s\n%s\n' "$floors" "$bases"; cat; } |
  awk '
    # Does family f derive from family g (at any depth)?
    function derives(f, g,    n, i, ps) {
      n = split(parent[f], ps, " ")
      for (i = 1; i <= n; ++i)
        if (ps[i] == g || derives(ps[i], g)) return 1
      return 0
    }
    BEGIN { bad = 0; q = "\047" }
    $1 == "floor" && NF == 3 { floor[$3] = $2; next }
    $1 == "base" && NF == 3 {
      family[$2] = 1
      if ($3 != $2) parent[$2] = parent[$2] " " $3
      next
    }
    {
      # file:line:text, the text possibly holding further colons
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      lineno = rest; sub(/:.*/, "", lineno)
      text = substr(rest, length(lineno) + 2)
      target = text
      sub(/^[^"]*#[[:space:]]*include[[:space:]]*"/, "", target)
      sub(/".*/, "", target)
      split(target, to, "/")
      split(file, at, "/")
      from = at[1]
      if (to[1] != from) {
        if (!(from in floor)) {
          printf "src/%s:%s: folder %s%s%s has no place in the layer order\n", file, lineno, q, from, q
          bad = 1
        } else if ((to[1] in floor) && floor[to[1]] >= floor[from]) {
          printf "src/%s:%s: %s%s%s includes %s%s%s, which is not below it: %s\n", file, lineno, q, from, q, q, to[1], q, text
          bad = 1
        }
      }
      f = at[2]; g = to[2]
      # A concept folder of the device classes (src/Instrument/<C> that is
      # no family folder) stands below every family: it includes none.
      if (from == "Instrument" && (3 in at) && !(f in family) && (to[1] == "Instrument" || to[1] == "Offline") && (3 in to) && (g in family)) {
        printf "src/%s:%s: concept folder %s%s%s includes the folder of family %s%s%s: %s\n", file, lineno, q, f, q, q, g, q, text
        bad = 1
      }
      if ((from == "Instrument" || from == "Offline") && to[1] != "Sensor" && (f in family) && (g in family) && f != g && !derives(f, g)) {
        printf "src/%s:%s: family %s%s%s includes the folder of family %s%s%s, which it does not derive from: %s\n", file, lineno, q, f, q, q, g, q, text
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
exit $((src_status | tool_status | unread_status))
