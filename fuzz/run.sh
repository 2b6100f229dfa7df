#!/usr/bin/env bash
# Builds the project reader's fuzz target with clang and libFuzzer and runs it
# for the given number of seconds (default 600). Needs clang and the clang
# runtime (apt-get install clang libclang-rt-14-dev).
#   fuzz/run.sh [seconds] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build=${2:-build-fuzz}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags"
fi
cmake --build "$build" --target ziv_reader_fuzz -j"$(nproc)"
corpus="$build/fuzz-corpus"
mkdir -p "$corpus" "$build/fuzz-crashes"
# Seeds: small project files, plain and compressed.
cp -n fuzz/seeds/* "$corpus"/ 2>/dev/null || true
export QT_QPA_PLATFORM=offscreen
exec "$build/fuzz/ziv_reader_fuzz" "$corpus" -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 \
  -artifact_prefix="$build/fuzz-crashes/" -print_final_stats=1
