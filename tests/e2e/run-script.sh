#!/usr/bin/env bash
# Plays one operator script on a fresh range laid out from a build (scripts/layout-range.sh), in a
# temporary folder: removed when the run passes, kept and named when it fails.
# Usage: run-script.sh [--runner <corvane-script>] [--range-from <folder>] [--record <folder>] <build folder> <script>
#   --range-from copies a range laid out before from the same build (ctest lays one out once for
#   all scripts: a copy takes a fraction of the time of a layout) instead of laying one out.
#   --record records the run into a new folder (corvane-script --record; record-runs.sh).
#   CORVANE_E2E_KEEP=0 removes the folder whatever the outcome (the runner's own failure checks).
set -uo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
runner=""
from=""
record=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runner) runner="${2:?corvane-script}"; shift 2 ;;
    --range-from) from="${2:?range folder}"; shift 2 ;;
    --record) record=(--record "${2:?record folder}"); shift 2 ;;
    *) break ;;
  esac
done
build="${1:?build folder}"
script="${2:?script}"
[ -n "$runner" ] || runner="$build/tests/e2e/corvane-script"
if [ ! -x "$runner" ]; then
  echo "run-script: $runner is not built (cmake --build $build)" >&2
  exit 2
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/corvane-e2e-$(basename "$script" .script)-XXXXXX")"
if [ -n "$from" ]; then
  # A plain copy: hard links would let a script's edits of a configuration file reach the others.
  if [ ! -d "$from/CORVANE" ] || ! cp -a "$from" "$work/range"; then
    echo "run-script: no range laid out in $from to copy; see $work" >&2
    exit 2
  fi
elif ! "$top/scripts/layout-range.sh" "$build" "$work/range" >"$work/layout.log" 2>&1; then
  cat "$work/layout.log" >&2
  echo "run-script: the range could not be laid out; see $work" >&2
  exit 2
fi
"$runner" --range "$work/range" "${record[@]}" "$script"
status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || [ "${CORVANE_E2E_KEEP:-1}" = "0" ]; then
  rm -rf "$work"
else
  echo "run-script: the range of this run is kept in $work/range" >&2
fi
exit "$status"
