#!/usr/bin/env bash
# Checks that every exported function of the installed headers has its
# reference comment: a /** ... */ comment right above its declaration, or
# above the declaration(s) directly before it when the comment names it too
# (one comment may serve a Set/Get pair or the forms of one datum, at most
# three declarations, with no blank line between).  Names each declaration
# without one and exits 1 if there is any.  One awk pass per header.
#   tools/check_header_docs.sh [HEADER ...]   (default: include/VeltoSDK.h include/VeltoSDKLog.h)
set -u
usage() {
  echo "Usage: tools/check_header_docs.sh [HEADER ...]"
  echo "Names every exported function of the headers (default: include/VeltoSDK.h and"
  echo "include/VeltoSDKLog.h) that has no /** ... */ comment of its own; exits 1 if any."
}
case ${1-} in
  -h | --help) usage; exit 0 ;;
  -*) echo "tools/check_header_docs.sh: unknown option: $1" >&2; usage >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then set -- "$root/include/VeltoSDK.h" "$root/include/VeltoSDKLog.h"; fi

status=0
for header in "$@"; do
  if [ ! -f "$header" ]; then
    echo "tools/check_header_docs.sh: no such header: $header" >&2
    exit 2
  fi
  awk -v header="$header" '
    # The comment that may serve the declarations below it, and how many
    # it serves already; any other line between ends its reach.
    function forget() { doc = ""; served = 0 }
    BEGIN { forget(); in_doc = 0; in_decl = 0; missing = 0; total = 0 }
    in_doc {
      doc = doc "\n" $0
      if (index($0, "*/")) { in_doc = 0; served = 0 }
      next
    }
    in_decl {
      decl = decl " " $0
      if (index($0, ";")) { in_decl = 0; finish() }
      next
    }
    /^[[:space:]]*\/\*\*([^*\/]|$)/ {
      doc = $0; served = 0
      if (!index(substr($0, index($0, "/**") + 3), "*/")) in_doc = 1
      next
    }
    /^(VELTOSDK_API|VELTO_LOG_API)[[:space:]]/ {
      decl = $0; start = NR
      if (index($0, ";")) finish(); else in_decl = 1
      next
    }
    { forget() }
    function finish(   name, head) {
      head = decl; sub(/\(.*/, "", head)
      name = head; sub(/.*[^A-Za-z0-9_]/, "", name)
      total++
      if (doc != "" && served < 3 && (served == 0 || index(doc, name))) {
        served++
      } else {
        printf "%s:%d: %s has no reference comment\n", header, start, name
        missing++
        forget()
      }
    }
    END {
      if (total == 0) { printf "%s: no exported function found\n", header; exit 1 }
      exit missing > 0
    }
  ' "$header" || status=1
done
exit $status
