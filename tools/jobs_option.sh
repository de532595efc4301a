# Sourced by the scripts that take "-j N" (tools/test.sh,
# tools/record_wire_trace.sh, tools/test_windows.sh): how many jobs they run
# at once, every core unless the caller says otherwise.
jobs=$(nproc)

# take_jobs SCRIPT ARGUMENT [NEXT]: reads "-j N" or "-jN" into jobs, and
# into jobs_taken how many arguments that was; fails, saying so, on a count
# that is no positive number.
take_jobs() {
  if [ "$2" = -j ]; then jobs=${3-}; jobs_taken=2; else jobs=${2#-j}; jobs_taken=1; fi
  if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "$1: -j needs a number" >&2
    return 2
  fi
}
