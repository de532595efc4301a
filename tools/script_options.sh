# Sourced by the scripts that take "-j N" (tools/test.sh,
# tools/record_wire_trace.sh, tools/test_windows.sh): their options read
# once.  jobs is how many they run at once, every core unless -j says
# otherwise.
jobs=$(nproc)
rest=()

# read_options SCRIPT [--rest] -- ARGUMENT...: reads -h and --help (the
# script's usage, then exit 0) and "-j N" or "-jN" into jobs; with --rest,
# the arguments after a "--" into the array rest.  A count that is no
# positive number, and any other argument, stop the script (2) with the
# usage.
read_options() {
  local script=$1 takes_rest=0
  shift
  if [ "${1-}" = --rest ]; then takes_rest=1; shift; fi
  shift
  while [ $# -gt 0 ]; do
    case $1 in
      -h | --help) usage; exit 0 ;;
      -j | -j*)
        local count=${1#-j} taken=1
        if [ "$1" = -j ]; then count=${2-}; taken=2; fi
        if ! [[ $count =~ ^[1-9][0-9]*$ ]]; then
          echo "$script: -j needs a number" >&2; usage >&2; exit 2
        fi
        jobs=$count
        shift "$taken" ;;
      --)
        if [ "$takes_rest" = 1 ]; then
          shift
          rest=("$@")
          return
        fi
        echo "$script: unknown argument: --" >&2; usage >&2; exit 2 ;;
      *) echo "$script: unknown argument: $1" >&2; usage >&2; exit 2 ;;
    esac
  done
}
