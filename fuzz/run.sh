#!/usr/bin/env bash
# Builds the libFuzzer targets (every fuzz/*.cpp) with clang and AddressSanitizer and runs each
# for the given number of seconds, all at once, each on its own core.
#   fuzz/run.sh [SECONDS] [TARGET...]      (default: 60 seconds, every target)
# FUZZ_TIMEOUT (seconds, default 60) is how long one input may run before it counts as a hang.
# Seed inputs come from fuzz/corpus/<target>/; what a run learns stays in build-fuzz/corpus/,
# and inputs that crash go to build-fuzz/artifacts/<target>/. The figures of each run are in
# build-fuzz/logs/<target>.log.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

pkgs=(clang libclang-rt-14-dev)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
bash tools/deps.sh

build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel "$(nproc)"

if [ $# -eq 0 ]; then
    set -- $(for f in fuzz/*.cpp; do basename "$f" .cpp; done)
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/logs"
pids=()
for t in "$@"; do
    mkdir -p "$build/corpus/$t" "$build/artifacts/$t" "fuzz/corpus/$t"
    "$build/$t" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-60}" -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$t/" "$build/corpus/$t" "fuzz/corpus/$t" \
        >"$build/logs/$t.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then status=1; fi
done
for t in "$@"; do
    echo "== $t: $(grep -E '^#[0-9]+.*(DONE|pulse)' "$build/logs/$t.log" | tail -1)"
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$build/logs/$t.log" || true
    ls "$build/artifacts/$t" | sed "s|^|   found: $build/artifacts/$t/|"
done
exit $status
