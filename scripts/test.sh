#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the release build (unit,
# real-time safety, GUI and host-level tests against the built plug-ins); the Debian package,
# checked by Debian's tools and unpacked into a scratch root; the unit tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, with libFuzzer on the state document for
# a bounded time; and the concurrency tests under ThreadSanitizer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$root/scripts/install-deps.sh"

echo "== Release build and tests"
configure_and_build build/release -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build/release" --output-on-failure --parallel "$jobs"

echo "== The Debian package: Debian's checkers, and its files unpacked into a scratch root"
cmake --build "$root/build/release" --target package
"$root/packaging/check-package.sh" "$(ls -t "$root"/build/release/vozoz_*_amd64.deb | head -n 1)"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer, and libFuzzer on the state document"
# One clang build serves both: the unit tests run under the sanitizers, then the fuzzer runs for
# a bounded time (VOZOZ_FUZZ_SECONDS, 60 by default) on a small corpus of real documents.
CC=clang CXX=clang++ configure_and_build build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVOZOZ_SANITIZE=address,undefined -DVOZOZ_BUILD_FUZZERS=ON -DVOZOZ_BUILD_PLUGIN=OFF \
    -DVOZOZ_BUILD_BENCHMARKS=OFF -DVOZOZ_FUZZ_SECONDS="${VOZOZ_FUZZ_SECONDS:-60}"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$root/tests/lsan-suppressions.txt" \
    ctest --test-dir "$root/build/sanitize" --output-on-failure --parallel "$jobs"

echo "== ThreadSanitizer"
configure build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOZOZ_SANITIZE=thread \
    -DVOZOZ_BUILD_PLUGIN=OFF -DVOZOZ_BUILD_BENCHMARKS=OFF
build build/tsan vozoz_thread_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$root/build/tsan" --output-on-failure -L vozoz_thread_tests

