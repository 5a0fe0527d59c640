#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one: fuzz/run.sh TARGET [SECONDS] [libFuzzer
# options...]. Its corpus lives in fuzz/corpus/TARGET (seeded from fuzz/seeds/TARGET when
# present) and its dictionary is fuzz/dicts/TARGET.dict when present; crashes go to
# fuzz/findings/TARGET.
set -eu
cd "$(dirname "$0")"
target=${1:?usage: fuzz/run.sh TARGET [SECONDS] [options...]}
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        { echo "missing Debian package: $p" >&2; exit 1; }
done
cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build --target "fuzz_$target"
mkdir -p "corpus/$target" "findings/$target"
[ -d "seeds/$target" ] && cp -n "seeds/$target"/* "corpus/$target"/ 2>/dev/null || true
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export QT_QPA_PLATFORM=offscreen
dict=()
[ -f "dicts/$target.dict" ] && dict=(-dict="dicts/$target.dict")
exec "build/fuzz_$target" "corpus/$target" -max_total_time="$seconds" "${dict[@]}" \
    -artifact_prefix="findings/$target/" -print_final_stats=1 "$@"
