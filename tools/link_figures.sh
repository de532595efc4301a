#!/usr/bin/env bash
# Writes the link's two tables into docs/connecting.md: what the common
# loops of calls cost on each line with nothing wrong, and how the calls of
# random fault schedules answered, by line and by the faults that met
# them, both measured in the line simulation of this tree
# (tests/Communication/sim/).  Builds build/tests/link_figures
# (tools/configure.sh first where build/ does not exist) and runs it; the
# test LinkSimPage.ThePageQuotesWhatTheTreeMeasures holds the page to it.
# Run it after a change to the link's rule or to the simulation, and commit
# the page's diff with that change.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: tools/link_figures.sh [-j N]
Builds build/tests/link_figures and writes the link's costs and verdicts tables into docs/connecting.md.
  -j N   build N at a time (default: the number of cores)
The program itself prints more (build/tests/link_figures --help): the costs alone (--costs), a longer
run of schedules (--schedules N --seed S), one schedule or loop call by call (--trace SEED, --loop NAME).
USAGE
}
. "$(dirname "$0")/script_options.sh"
read_options tools/link_figures.sh -- "$@"

cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then tools/configure.sh; fi
cmake --build build -j"$jobs" --target link_figures
build/tests/link_figures --page docs/connecting.md
echo "docs/connecting.md: the link's tables written"
