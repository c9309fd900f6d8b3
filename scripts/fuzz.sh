#!/usr/bin/env bash
# Runs the fuzz harnesses for a while on their corpora (tests/fuzz/README.md).
#   scripts/fuzz.sh [seconds per harness, default 600] [harness ...]
# Inputs go up to FUZZ_MAX_LEN bytes (default 4096, as under ctest): long enough for a line or a
# number to reach the bound of a box.
# Builds the harnesses first (scripts/build.sh corvane_fuzz), then runs them two at a time, niced.
# New inputs go to build/fuzz/corpus/<harness>; a crash leaves build/fuzz/crash-<harness>-* and fails the script.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
max_len="${FUZZ_MAX_LEN:-4096}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(cabecera controles listado configuracion adquisicion procesado representacion traza
  analizador controlador lenze corrector sonda)
"$top/scripts/build.sh" corvane_fuzz
dir="$top/build/fuzz"
if [ ! -x "$dir/fuzz_${harnesses[0]}" ]; then
  echo "fuzz harnesses not built: no clang that links libFuzzer" >&2
  exit 1
fi
failed=0
run() {
  local h="$1"
  mkdir -p "$dir/corpus/$h"
  if nice -n 10 "$dir/fuzz_$h" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/crash-$h-" "$dir/corpus/$h" "$top/tests/fuzz/corpus/$h" > "$dir/$h.log" 2>&1; then
    echo "$h: no crash in ${seconds} s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$h.log" | grep -o '[0-9]*$') runs)"
  else
    echo "$h: FAILED, see $dir/$h.log"
    return 1
  fi
}
pids=()
for h in "${harnesses[@]}"; do
  run "$h" & pids+=($!)
  if [ ${#pids[@]} -ge 2 ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
