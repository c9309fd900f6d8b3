#!/usr/bin/env bash
# Plays one operator script on a fresh range laid out from a build (scripts/layout-range.sh), in a
# temporary folder: removed when the run passes, kept and named when it fails.
# Usage: run-script.sh [--runner <corvane-script>] [--range-from <folder>] [--record <folder>] <build folder> <script>
#   --range-from copies a range laid out before from the same build (ctest lays one out once for
#   all scripts: a copy takes a fraction of the time of a layout) instead of laying one out; its
#   programs are linked, not copied (below).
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
# The programs of a range (corvane, and the tools and stand-ins in EXE: its executable files) are
# most of its bytes, and a script only runs them: the copy of a range laid out before links them
# (hard links, which every program sees as files of the range, as copies are) and copies the rest,
# the configuration and data that the scripts edit. A script line that writes over a program
# first makes it a file of its own (corvane-script), and a program written through its link
# anyway fails the run below, so that no change of one reaches another script's range or the
# build. Where the two folders are on different discs, the range is copied whole.
copy_range() {
  local from="$1" to="$2"
  if cp -a --link "$from" "$to" 2>/dev/null; then
    (cd "$from" && find . -type f ! -perm -u+x -exec cp -p --parents --remove-destination -t "$to" {} +)
  else
    rm -rf "$to" && cp -a "$from" "$to"
  fi
}
touch "$work/started"
if [ -n "$from" ]; then
  if [ ! -d "$from/CORVANE" ] || ! copy_range "$from" "$work/range"; then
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
written="$(find "$work/range" -type f -links +1 -newer "$work/started" -print)"
if [ -n "$written" ]; then
  echo "run-script: a program of the range was written through its link, into the range it came from:" >&2
  echo "$written" >&2
  if [ "$status" -eq 0 ] || [ "$status" -eq 77 ]; then status=1; fi
fi
if [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || [ "${CORVANE_E2E_KEEP:-1}" = "0" ]; then
  rm -rf "$work"
else
  echo "run-script: the range of this run is kept in $work/range" >&2
fi
exit "$status"
