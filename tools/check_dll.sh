#!/usr/bin/env bash
# Checks the Windows DLL's tables: the export table holds exactly the
# VeltoSDK_ functions the header declares and the eight logging functions,
# and the import table names exactly the allowed system DLLs.
#   tools/check_dll.sh VeltoSDK.dll include/VeltoSDK.h
set -u
usage() { echo "Usage: tools/check_dll.sh DLL HEADER  (e.g. build-win/VeltoSDK.dll include/VeltoSDK.h)"; }
case ${1-} in
  -h | --help) usage; exit 0 ;;
esac
if [ $# -ne 2 ]; then usage >&2; exit 2; fi
for file in "$1" "$2"; do
  if [ ! -f "$file" ]; then echo "tools/check_dll.sh: no such file: $file" >&2; usage >&2; exit 2; fi
done
dll=$1
header=$2
dump=$(x86_64-w64-mingw32-objdump -p "$dll") || exit 2
exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -nE 's/^[[:space:]]*\[[[:space:]]*[0-9]+\] (.*)$/\1/p' | sort)
declared=$(grep -oE 'VELTOSDK_API[^(]*\bVeltoSDK_[A-Za-z0-9_]+[[:space:]]*\(' "$header" | grep -oE 'VeltoSDK_[A-Za-z0-9_]+' | sort -u)
logging=$(printf '%s\n' _Z8LogPrintPKciS0_iS0_S0_z _Z9LogPrintVPKciS0_iS0_S0_Pc _Z12LogPrintDataPKciS0_iS0_S0_Pvy \
  _Z13LogPrintDataDPKciS0_iS0_S0_Pdy _Z13LogCheckLeveli _Z14LogLevelChangei _Z13LogPathChangePKc \
  _Z20LogDebugWindowChangeb)
expected=$(printf '%s\n%s\n' "$declared" "$logging" | sort)
bad=0
if [ "$exports" != "$expected" ]; then
  echo "export table differs from the interface (< missing, > extra):"
  diff <(echo "$expected") <(echo "$exports") | grep '^[<>]'
  bad=1
fi
imports=$(sed -nE 's/^[[:space:]]*DLL Name: (.*)$/\1/p' <<<"$dump" | sort -u)
# The system DLLs it imports, exactly: the C runtime, the kernel, Winsock,
# and COM and the configuration manager for the camera (Media Foundation
# itself is loaded at run time).
wanted=$(printf '%s\n' CFGMGR32.DLL KERNEL32.DLL MSVCRT.DLL OLE32.DLL WS2_32.DLL)
got=$(tr '[:lower:]' '[:upper:]' <<<"$imports" | sort -u)
if [ "$got" != "$wanted" ]; then
  echo "import table differs from the system DLLs allowed (< missing, > extra):"
  diff <(echo "$wanted") <(echo "$got") | grep '^[<>]'
  bad=1
fi
count=$(grep -c '^VeltoSDK_' <<<"$exports")
if [ "$bad" -eq 0 ]; then
  echo "export table: $count VeltoSDK_ functions and 8 logging functions; imports: $(echo $imports)"
fi
exit "$bad"
