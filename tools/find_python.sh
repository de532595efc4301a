#!/usr/bin/env bash
# Prints the first Python that imports the modules named (default: numpy and
# pytest): the python3 on PATH, else Debian's /usr/bin/python3.  Exits 1 when
# neither does.  The Python tests and benchmark run with it.
#   tools/find_python.sh [MODULE ...]
set -u
case ${1-} in
  -h | --help)
    echo "Usage: tools/find_python.sh [MODULE ...]"
    echo "Prints the path of the first python3 (the one on PATH, then /usr/bin/python3) that imports"
    echo "every MODULE (default: numpy pytest); exits 1 when none does."
    exit 0 ;;
esac
modules=("$@")
[ ${#modules[@]} -gt 0 ] || modules=(numpy pytest)
imports=$(IFS=,; echo "import ${modules[*]}")
for candidate in "$(command -v python3 || true)" /usr/bin/python3; do
  if [ -n "$candidate" ] && "$candidate" -c "$imports" 2>/dev/null; then
    echo "$candidate"
    exit 0
  fi
done
echo "tools/find_python.sh: no python3 imports ${modules[*]} (Debian: python3-numpy python3-pytest)" >&2
exit 1
