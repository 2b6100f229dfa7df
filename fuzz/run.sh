#!/usr/bin/env bash
# Builds the project fuzz target (open, save, SWF export of every input) with
# clang, libFuzzer and the address and undefined-behaviour sanitizers, and
# runs it for the given number of seconds (default 600) on two worker
# processes. A crash, leak or timeout is written to <build>/fuzz-crashes/ and
# the run goes on. Needs clang and the clang runtime
# (apt-get install clang libclang-rt-14-dev).
#   fuzz/run.sh [seconds] [build folder]
# Environment: FUZZ_WORKERS (2), FUZZ_JOBS (build jobs, 3).
# To replay or minimise one finding:
#   QT_QPA_PLATFORM=offscreen build-fuzz/fuzz/ziv_project_fuzz <file>
#   QT_QPA_PLATFORM=offscreen build-fuzz/fuzz/ziv_project_fuzz -minimize_crash=1 -runs=10000 <file>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build=$(realpath -m "${2:-build-fuzz}")
workers=${FUZZ_WORKERS:-2}
# Unoptimised with line tables: the sanitizers' checks make optimised compiles
# several times slower, and the reports still name files and lines.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -gline-tables-only -O0"
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
    -DBUILD_TESTING=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "${launcher[@]}"
fi
cmake --build "$build" --target ziv_project_fuzz -j"${FUZZ_JOBS:-3}"
fuzz/make-dict.sh
corpus="$build/fuzz-corpus"
mkdir -p "$corpus" "$build/fuzz-crashes"
# Seeds: small project files, plain and compressed, and the inputs that once
# failed.
cp -n fuzz/seeds/* tests/data/fuzz/* "$corpus"/ 2>/dev/null || true
# The workers run a copy, so that a rebuild during a run leaves them alone.
cp --remove-destination "$build/fuzz/ziv_project_fuzz" "$build/fuzz-run"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
exec "$build/fuzz-run" "$corpus" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 \
  -ignore_ooms=1 -max_total_time="$seconds" -max_len=262144 -timeout=10 -rss_limit_mb=2048 \
  -dict="$PWD/fuzz/ziv.dict" -artifact_prefix="$build/fuzz-crashes/" -print_final_stats=1
