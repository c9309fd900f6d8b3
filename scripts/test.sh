#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the tests once
# more under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, without optimisation,
# without the benchmarks) and runs them again there.
# Three builds share the cores. The first build comes first. The sanitizer build starts at once
# beside it at the lowest priority, and takes the time the first build and then the first tests
# leave. The fuzz harnesses are built by the first of their tests (Fuzz.build), at a priority
# between the two: the other tests of the first pass run meanwhile, and the harnesses' runs wait
# for it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
# Twice as many tests as cores at a time: the real-time tests spend most of their minute asleep,
# and would otherwise hold a core each.
tests=$((jobs * 2))
export QT_QPA_PLATFORM=offscreen

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
# GCC warns falsely about instrumented code (maybe-uninitialized inside the standard library); the
# warnings are ours to fix in the first build, so this one does not stop on them. A process
# starts slowly under the sanitizers, so each test program runs once here, printing only the cases
# that fail; the fuzz harnesses, built with the sanitizers already, ran in the first pass.
# Unoptimised, the sanitizers find the same faults and the build takes half the time of -O1;
# the tests run a little slower, which costs far less.
generator=()
[ -f "$top/build-asan/CMakeCache.txt" ] || generator=(-G Ninja)
sanitizer_build() {
  nice -n 19 cmake -S "$top" -B "$top/build-asan" "${generator[@]}" -DCMAKE_BUILD_TYPE=Sanitize -DCORVANE_WERROR=OFF \
    -DCORVANE_BENCH=OFF -DCORVANE_FUZZ=OFF -DCORVANE_TEST_PER_PROGRAM=ON \
    -DCMAKE_CXX_FLAGS="-O0 -g1 -fno-omit-frame-pointer -Wno-maybe-uninitialized $sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize" &&
  nice -n 19 cmake --build "$top/build-asan" -j "$jobs"
}
# The sanitizer build runs at the lowest priority (nice 19, in this session, where the priority
# counts): beside the first build it takes only what that leaves (its links, its last sources),
# beside the first tests the time they spend waiting on a child program, a real clock or each
# other; it slows neither. It has a process group of its own, ended with this script. Its output
# goes to build-asan/build.log, shown if it fails.
# Leaks are reported except inside the system's font library, which keeps its caches for good,
# and the D-Bus library; an error inside the X display's keyboard library is not ours either
# (tests/sanitizers/).
# (Set for the sanitizer build and its tests only: the fuzz harnesses of the first pass keep
# libFuzzer's own settings.)
# Each allocation keeps the 10 innermost frames of its call stack for the reports (30 by default):
# enough to name the caller of a leak or of a freed block, and the runs spend much less time
# unwinding at every allocation.
sanitizer_options=(ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1:malloc_context_size=10:suppressions=$top/tests/sanitizers/asan.supp"
  LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp:print_suppressions=0"
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
mkdir -p "$top/build-asan"
set -m
(export "${sanitizer_options[@]}"; sanitizer_build) >"$top/build-asan/build.log" 2>&1 &
asan_build=$!
set +m
trap 'kill -- "-$asan_build" 2>/dev/null || true' EXIT

"$top/scripts/build.sh"
(cd "$top/build" && ctest --output-on-failure -j "$tests")

echo "Sanitizer pass: AddressSanitizer and UndefinedBehaviorSanitizer"
if ! wait "$asan_build"; then
  cat "$top/build-asan/build.log"
  exit 1
fi
export "${sanitizer_options[@]}"
(cd "$top/build-asan" && ctest --output-on-failure -j "$tests")
