#!/usr/bin/env bash
# Builds Quorvant and runs every test. With --sanitize the tests are built and run under
# AddressSanitizer and UndefinedBehaviorSanitizer in a build tree of their own.
set -eu
cd "$(dirname "$0")"
bash tools/deps.sh
bash tools/check-layers.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    dir=build-sanitize
    flags=(-DCMAKE_BUILD_TYPE=Debug -DQRV_SANITIZE=ON)
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 600
