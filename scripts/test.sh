#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the tests once
# more under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, without optimisation,
# without the benchmarks) and runs them again there.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
# Twice as many tests as cores at a time: the real-time tests spend most of their minute asleep,
# and would otherwise hold a core each.
tests=$((jobs * 2))
export QT_QPA_PLATFORM=offscreen
(cd "$top/build" && ctest --output-on-failure -j "$tests")

echo "Sanitizer pass: AddressSanitizer and UndefinedBehaviorSanitizer"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
# Leaks are reported except inside the system's font library, which keeps its caches for good.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# GCC warns falsely about instrumented code (maybe-uninitialized inside the standard library); the
# warnings are ours to fix in the first build, so this one does not stop on them. A process
# starts slowly under the sanitizers, so each test program runs once here, printing only the cases
# that fail; the fuzz harnesses, built with the sanitizers already, ran in the first pass.
# Unoptimised, the sanitizers find the same faults and the build takes half the time of -O1;
# the tests run a little slower, which costs far less.
generator=()
[ -f "$top/build-asan/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$top" -B "$top/build-asan" "${generator[@]}" -DCMAKE_BUILD_TYPE=Sanitize -DCORVANE_WERROR=OFF \
  -DCORVANE_BENCH=OFF -DCORVANE_FUZZ=OFF -DCORVANE_TEST_PER_PROGRAM=ON \
  -DCMAKE_CXX_FLAGS="-O0 -g1 -fno-omit-frame-pointer -Wno-maybe-uninitialized $sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build "$top/build-asan" -j "$jobs"
(cd "$top/build-asan" && ctest --output-on-failure -j "$tests")
