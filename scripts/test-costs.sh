#!/usr/bin/env bash
# Keeps the lengths of the tests that ctest measured in the last run of scripts/test.sh (each
# build folder's Testing/Temporary/CTestCostData.txt) as the record a fresh build starts from:
# tests/costs/first-pass.txt (build/) and tests/costs/sanitizer-pass.txt (build-asan/). The first
# pass keeps the tests of a second or more; the many shorter ones run after them in any order.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
keep() {
  local record="$1/Testing/Temporary/CTestCostData.txt" out="$2" least="$3"
  if [ ! -f "$record" ]; then
    echo "test-costs: $record not found: run scripts/test.sh first" >&2
    exit 1
  fi
  # Lines "<test> <runs> <seconds>" up to the line "---" (after it, the tests that failed).
  awk -v least="$least" '$0 == "---" { exit } NF == 3 && $3 >= least { printf "%s 1 %.1f\n", $1, $3 }' "$record" |
    sort -k3,3gr -k1,1 >"$out"
  echo "$out: $(wc -l <"$out") tests"
}
keep "$top/build" "$top/tests/costs/first-pass.txt" 1
keep "$top/build-asan" "$top/tests/costs/sanitizer-pass.txt" 0
