#!/usr/bin/env bash
# Builds everything and runs every test; exits non-zero when anything fails.
# With --sanitize: a build of its own (build-asan/) under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
build=build
config=(-DCMAKE_BUILD_TYPE=Release)
case "${1:-}" in
  "") ;;
  --sanitize)
    build=build-asan
    config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMUNYARI_SANITIZE=ON -DMUNYARI_BUILD_BENCH=OFF)
    # Exported before the build too: it runs the sound tool and lists the tests of every binary.
    supp="$PWD/tests/sanitizers"
    export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
setup/install-deps.sh
cmake -S . -B "$build" "${config[@]}"
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
