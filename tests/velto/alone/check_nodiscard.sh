#!/usr/bin/env bash
# check_nodiscard.sh CXX INCLUDE_DIR SOURCE: compiles SOURCE without its
# VELTO_DISCARD block (it must compile without a warning), then with it:
# every line of SOURCE marked "// dropped" must draw the compiler's report
# of a dropped [[nodiscard]] result.
set -u
if [[ "${1:-}" == "--help" || $# -ne 3 ]]; then
    echo "usage: $0 CXX INCLUDE_DIR SOURCE" >&2
    [[ "${1:-}" == "--help" ]] && exit 0 || exit 2
fi
cxx=$1 include=$2 source=$3
flags=(-std=c++17 -fsyntax-only -Wall -Wextra -DVELTO_SHARED_IMPORT -I"$include")
if ! out=$("$cxx" "${flags[@]}" -Werror "$source" 2>&1); then
    echo "the unit without its dropped results does not compile cleanly:" >&2
    echo "$out" >&2
    exit 1
fi
expected=$(grep -n '// dropped' "$source" | cut -d: -f1)
if [[ -z "$expected" ]]; then
    echo "no line marked // dropped in $source" >&2
    exit 1
fi
name=$(basename "$source")
reported=$("$cxx" "${flags[@]}" -DVELTO_DISCARD "$source" 2>&1 |
           grep -E "^([^:]*/)?$name:[0-9]+:[0-9]+: warning: .*nodiscard" | cut -d: -f2 | sort -un)
failed=0
for line in $expected; do
    if ! grep -qx "$line" <<<"$reported"; then
        echo "$name:$line: no report of the dropped result: $(sed -n "${line}p" "$source" | sed 's/^ *//')" >&2
        failed=1
    fi
done
(( failed == 0 )) && echo "$(wc -w <<<"$expected") dropped results reported"
exit "$failed"
