#!/usr/bin/env bash
# Plays one operator script on a fresh range laid out from a build (scripts/layout-range.sh), in a
# temporary folder: removed when the run passes, kept and named when it fails.
# Usage: run-script.sh [--runner <corvane-script>] <build folder> <script>
#   CORVANE_E2E_KEEP=0 removes the folder whatever the outcome (the runner's own failure checks).
set -uo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
runner=""
if [ "${1:-}" = "--runner" ]; then
  runner="${2:?corvane-script}"
  shift 2
fi
build="${1:?build folder}"
script="${2:?script}"
[ -n "$runner" ] || runner="$build/tests/e2e/corvane-script"
if [ ! -x "$runner" ]; then
  echo "run-script: $runner is not built (cmake --build $build)" >&2
  exit 2
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/corvane-e2e-$(basename "$script" .script)-XXXXXX")"
if ! "$top/scripts/layout-range.sh" "$build" "$work/range" >"$work/layout.log" 2>&1; then
  cat "$work/layout.log" >&2
  echo "run-script: the range could not be laid out; see $work" >&2
  exit 2
fi
"$runner" --range "$work/range" "$script"
status=$?
if [ "$status" -eq 0 ] || [ "${CORVANE_E2E_KEEP:-1}" = "0" ]; then
  rm -rf "$work"
else
  echo "run-script: the range of this run is kept in $work/range" >&2
fi
exit "$status"
