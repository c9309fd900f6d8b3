#!/usr/bin/env bash
# Records operator scripts on a build: each script is played on a fresh range by corvane-script
# --record, into <output folder>/<script name>/ (what a record holds: runner/recorder.h), with the
# run's transcript beside it (transcript.txt). Two commits are compared by recording each on its
# own build and comparing the two output folders with diff -r (README.md, "Comparing two commits").
#
# Usage: record-runs.sh [-j N] [--range-from <folder>] <build folder> <output folder> [script ...]
#   Without scripts, every *.script of this folder but those left out below. -j plays N scripts
#   at a time. --range-from copies a range laid out before from the same build instead of laying
#   one out. The output folder must be new or empty. Exit status 0 when every script passed, 1
#   when one failed (its record is kept all the same: a failure is recorded as it happened), 2 on
#   wrong use.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"

# Scripts left out of the default set, each with the reason (a script that cannot give the same
# record twice). None today: the window crawl is played whole (ctest plays it in parts), and its
# boxes and dialogs are recorded though its transcript leaves them out.
left_out=()

jobs=1
from=""
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="${2:?-j N}"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    --range-from) from="${2:?range folder}"; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 2 ] || ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  sed -n '7,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
build="$(cd "$1" && pwd)" || exit 2
out="$2"
shift 2
runner="$build/tests/e2e/corvane-script"
if [ ! -x "$runner" ]; then
  echo "record-runs: $runner is not built (cmake --build $build --target corvane-script)" >&2
  exit 2
fi
if [ -e "$out" ] && [ -n "$(ls -A "$out" 2>/dev/null)" ]; then
  echo "record-runs: $out is not empty: records go into a new folder" >&2
  exit 2
fi
mkdir -p "$out" && out="$(cd "$out" && pwd)" || exit 2

scripts=("$@")
if [ ${#scripts[@]} -eq 0 ]; then
  for s in "$here"/*.script; do
    name="$(basename "$s" .script)"
    skip=0
    for l in "${left_out[@]}"; do [ "$name" = "$l" ] && skip=1; done
    [ "$skip" -eq 0 ] && scripts+=("$s")
  done
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/corvane-record-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# The inputs and references some scripts read from <build>/generated, when the build has none yet
# (ctest writes them before its scripts run; they are not written again under scripts that read them).
if [ ! -d "$build/generated/adquisicion" ] && [ -x "$build/tests/e2e/e2e_generated" ] &&
  ! "$build/tests/e2e/e2e_generated" >"$work/generated.log" 2>&1; then
  cat "$work/generated.log" >&2
  echo "record-runs: the inputs of $build/generated could not be written" >&2
  exit 2
fi
if [ -z "$from" ]; then
  if ! "$top/scripts/layout-range.sh" "$build" "$work/range" >"$work/layout.log" 2>&1; then
    cat "$work/layout.log" >&2
    echo "record-runs: the range could not be laid out" >&2
    exit 2
  fi
  from="$work/range"
fi

# One script: its record, then its transcript beside it (the record folder must start empty).
record() {
  local script="$1" name
  name="$(basename "$script" .script)"
  CORVANE_E2E_KEEP=0 "$here/run-script.sh" --runner "$runner" --range-from "$from" --record "$out/$name" \
    "$build" "$script" >"$work/$name.log" 2>&1
  local status=$?
  mkdir -p "$out/$name"
  mv "$work/$name.log" "$out/$name/transcript.txt"
  case "$status" in
    0) echo "recorded  $name" ;;
    77) echo "skipped   $name (this build lacks what it needs)" ;;
    *) echo "FAILED    $name (exit status $status; the last lines of $out/$name/transcript.txt say why)"
       echo "$name" >>"$work/failed" ;;
  esac
}

start=$(date +%s)
for script in "${scripts[@]}"; do
  if [ ! -f "$script" ]; then
    echo "record-runs: no script $script" >&2
    echo "$script" >>"$work/failed"
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  record "$script" &
done
wait
seconds=$(($(date +%s) - start))
failed=0
[ -f "$work/failed" ] && failed=$(wc -l <"$work/failed")
echo "record-runs: ${#scripts[@]} scripts in ${seconds} s into $out ($(du -sh "$out" | cut -f1)); $failed failed"
[ "$failed" -eq 0 ]
