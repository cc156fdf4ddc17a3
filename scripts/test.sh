#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the release build (unit,
# real-time safety, GUI and host-level tests against the built plug-ins), the unit tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the concurrency tests under
# ThreadSanitizer, and libFuzzer on the state document for a bounded time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/install-deps.sh"

echo "== Release build and tests"
configure_and_build build/release -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build/release" --output-on-failure --parallel "$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
configure_and_build build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVOZOZ_SANITIZE=address,undefined -DVOZOZ_BUILD_PLUGIN=OFF -DVOZOZ_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build/sanitize" --output-on-failure --parallel "$jobs"

echo "== ThreadSanitizer"
cmake -S "$root" -B "$root/build/tsan" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVOZOZ_SANITIZE=thread -DVOZOZ_BUILD_PLUGIN=OFF -DVOZOZ_BUILD_BENCHMARKS=OFF
cmake --build "$root/build/tsan" --parallel "$jobs" --target vozoz_thread_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$root/build/tsan" --output-on-failure -L vozoz_thread_tests

echo "== libFuzzer on the state document (${VOZOZ_FUZZ_SECONDS:-60} s)"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVOZOZ_SANITIZE=address,undefined -DVOZOZ_BUILD_FUZZERS=ON -DVOZOZ_BUILD_PLUGIN=OFF \
    -DVOZOZ_BUILD_BENCHMARKS=OFF -DVOZOZ_FUZZ_SECONDS="${VOZOZ_FUZZ_SECONDS:-60}"
cmake --build "$root/build/fuzz" --parallel "$jobs" --target vozoz_state_fuzzer
ctest --test-dir "$root/build/fuzz" --output-on-failure -L fuzz
