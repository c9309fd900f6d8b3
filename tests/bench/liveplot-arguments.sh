#!/usr/bin/env bash
# bench_liveplot takes its options wherever they stand and refuses, with its usage and status 2,
# every argument it does not take: an unknown one, a second mode or count, a mode or option that
# does not go with another, a count out of its range.
# Usage: liveplot-arguments.sh <bench_liveplot>
set -u
bench="${1:?bench_liveplot}"
export QT_QPA_PLATFORM=offscreen
fallos=0
refusals=(
  "qt 12 --bogus"
  "headless 12 extra"
  "qt 12 13"
  "qt headless"
  "--real-clock headless"
  "headless --idle"
  "--idle --real-clock"
  "--real-clock --real-clock"
  "qt 11"
  "--idle 0"
  "qt 12.5"
  "qt -12"
)
for args in "${refusals[@]}"; do
  # shellcheck disable=SC2086
  err="$("$bench" $args 2>&1 >/dev/null)"
  status=$?
  if [ "$status" -ne 2 ] || ! grep -q "^usage: bench_liveplot" <<<"$err"; then
    echo "FAIL: bench_liveplot $args: status $status, expected 2 and the usage; it said: ${err:0:300}"
    fallos=1
  fi
done
# An option after the count is taken: one second of the idle window (after its eleven to settle).
out="$("$bench" 1 --idle 2>&1)"
status=$?
if [ "$status" -ne 0 ] || ! grep -q "^cpu share of a core: " <<<"$out"; then
  echo "FAIL: bench_liveplot 1 --idle: status $status; it said: ${out:0:300}"
  fallos=1
fi
exit "$fallos"
