#!/usr/bin/env bash
# Builds the script compiler's fuzz target (lexer and parser of every kind of
# script, fuzz/ScriptFuzzInput.h) with clang, libFuzzer and the address and
# undefined-behaviour sanitizers, and runs it for the given number of seconds
# (default 600) on two worker processes, in the same build folder as
# fuzz/run.sh. A crash, leak or timeout is written to
# <build>/fuzz-script-crashes/; keep each one, once fixed, in
# tests/data/fuzz-script/ (the regression test runs them all).
#   fuzz/run-script.sh [seconds] [build folder]
# Environment: FUZZ_WORKERS (2), FUZZ_JOBS (build jobs, 2).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build=$(realpath -m "${2:-build-fuzz}")
workers=${FUZZ_WORKERS:-2}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -gline-tables-only -O0"
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
    -DBUILD_TESTING=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "${launcher[@]}"
fi
cmake --build "$build" --target script_parse_fuzz -j"${FUZZ_JOBS:-2}"
corpus="$build/fuzz-script-corpus"
mkdir -p "$corpus" "$build/fuzz-script-crashes"
# Seeds: one small script of each kind, and the inputs that once failed.
cp -n tests/data/fuzz-script/* "$corpus"/ 2>/dev/null || true
cp --remove-destination "$build/fuzz/script_parse_fuzz" "$build/fuzz-script-run"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
exec "$build/fuzz-script-run" "$corpus" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 \
  -ignore_ooms=1 -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -dict="$PWD/fuzz/script.dict" -artifact_prefix="$build/fuzz-script-crashes/" -print_final_stats=1
