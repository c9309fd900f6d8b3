#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/: everything, or only the
# targets named (scripts/run.sh builds `programs`, the programs a range folder holds).
#   scripts/build.sh [target ...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
# A build folder keeps the generator it was made with; a new one is made for Ninja, whose
# build that has nothing to do takes a fraction of a second.
generator=()
[ -f "$top/build/CMakeCache.txt" ] || generator=(-G Ninja)
# Line tables only (-g1): backtraces keep their files and lines, and the build takes a quarter
# less time than with full debug information (configure a Debug build to step through code).
cmake -S "$top" -B "$top/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCORVANE_WERROR=ON >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$top/build" -j "$jobs" "${targets[@]}"
