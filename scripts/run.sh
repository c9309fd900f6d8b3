#!/usr/bin/env bash
# Installs what is missing, builds, lays out the range folder range/ (drive C of the simulated
# range) and starts corvane in it. With no display, run it under Xvfb: xvfb-run -a ./scripts/run.sh
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
# Only what the range folder holds: the tests are built by scripts/test.sh.
"$top/scripts/build.sh" programs
"$top/scripts/layout-range.sh" "$top/build" "$top/range"
export CORVANE_DRIVES="C=$top/range"
cd "$top/range/CORVANE"
exec ./corvane "$@"
