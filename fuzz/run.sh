#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them:
#   fuzz/run.sh TARGET [SECONDS] [libFuzzer options...]   one target, in the foreground
#   fuzz/run.sh all [SECONDS] [libFuzzer options...]      every target at once, one core each
# A target's corpus lives in fuzz/corpus/TARGET (seeded from fuzz/seeds/TARGET when present)
# and its dictionary is fuzz/dicts/TARGET.dict when present; crashes go to fuzz/findings/TARGET.
# With "all" each run's output goes to fuzz/build/logs/TARGET.log and a summary follows.
# FUZZ_TIMEOUT (seconds, default 60) is how long one input may run before it counts as a hang.
set -eu
cd "$(dirname "$0")"
target=${1:?usage: fuzz/run.sh TARGET|all [SECONDS] [options...]}
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))

missing=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
bash ../tools/deps.sh

cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export QT_QPA_PLATFORM=offscreen

# The command line of one run.
command_for() {
    local t=$1
    shift
    mkdir -p "corpus/$t" "findings/$t"
    [ -d "seeds/$t" ] && cp -n "seeds/$t"/* "corpus/$t"/ 2>/dev/null || true
    cmd=("build/fuzz_$t" "corpus/$t" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-60}"
         -artifact_prefix="findings/$t/" -print_final_stats=1)
    [ -f "dicts/$t.dict" ] && cmd+=(-dict="dicts/$t.dict")
    cmd+=("$@")
}

if [ "$target" != all ]; then
    cmake --build build --target "fuzz_$target"
    command_for "$target" "$@"
    exec "${cmd[@]}"
fi

cmake --build build --parallel "$(nproc)"
targets=()
for f in *.cpp; do targets+=("$(basename "$f" .cpp)"); done
mkdir -p build/logs
pids=()
for t in "${targets[@]}"; do
    command_for "$t" "$@"
    "${cmd[@]}" >"build/logs/$t.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
for t in "${targets[@]}"; do
    echo "== $t: $(grep -E '^#[0-9]+.*(DONE|pulse)' "build/logs/$t.log" | tail -1)"
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "build/logs/$t.log" || true
    for f in "findings/$t"/*; do
        [ -e "$f" ] && echo "   found: fuzz/$f"
    done
done
exit $status
