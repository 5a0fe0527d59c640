#!/usr/bin/env bash
# Builds Quorvant and starts it.
set -eu
cd "$(dirname "$0")"
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target quorvant
exec ./build/quorvant "$@"
