#!/usr/bin/env bash
# Builds one fuzz target with clang, libFuzzer and the address and
# undefined-behaviour sanitizers over the whole program library, and runs it
# for the given number of seconds (default 600) on FUZZ_WORKERS worker
# processes. A crash, leak, timeout or memory blow-up is written to
# <build>/fuzz-crashes/<target>/ and the run goes on; the corpus grows in
# <build>/fuzz-corpus/<target>/. At the end the coverage the corpus reaches
# is written to <build>/fuzz-report/<target>.txt: libFuzzer's edge (cov) and
# feature (ft) counts, and the functions reached in each source folder.
# Needs clang and the clang runtime (apt-get install clang libclang-rt-14-dev).
#   fuzz/run.sh [target] [seconds] [build folder]
# With 0 seconds it only measures and reports what the corpus reaches.
# Targets (default ziv_project_fuzz):
#   ziv_project_fuzz     a project's open, save and SWF export
#   script_parse_fuzz    the script compiler's lexer and parser
#   script_library_fuzz  the script library's snippet files
#   media_readers_fuzz   the WAV and MP3 readers of the sound tags
#   swf_import_fuzz      the SWF import: its reader, tag loop and display list
#   page_insertion_fuzz  a movie put into an author's web page
#   rtf_reader_fuzz      the rich edit control's RTF reader and writer
#   xml_document_fuzz    the XML document of the menu files
#   swf_actions_fuzz     the SWF import's translator of action byte code
#   image_files_fuzz     image files read into bitmap assets
#   html5_export_fuzz    a project's open and HTML5 export with each runtime
#   html5_descriptions_fuzz  the widget templates and HTML5 effect descriptions
#   emf_import_fuzz      the EMF import's record walk
#   wmf_import_fuzz      the WMF import's two passes over a file
#   dxf_import_fuzz      the DXF import (dxflib, then the EMF walk)
#   vector_import_fuzz   the SVG and EPS imports (first byte: even SVG, odd EPS)
# The first argument may be the seconds, for the project target.
# Environment: FUZZ_WORKERS (2), FUZZ_JOBS (build jobs, 2), FUZZ_NO_BUILD=1
# (run what is built, e.g. several targets at once after one build),
# ASAN_OPTIONS (added to the run's own).
# Each finding, once fixed, is kept in the target's folder of tests/data/
# (see findings below); the tests of the normal build run them all.
# To replay or minimise one finding (with the sanitizers' default options,
# so that a report on a freed or overrun block names where it was made):
#   QT_QPA_PLATFORM=offscreen build-fuzz/fuzz/<target> <file>
#   QT_QPA_PLATFORM=offscreen build-fuzz/fuzz/<target> -minimize_crash=1 -runs=10000 <file>
set -euo pipefail

# Read whole before it runs: the file may change during a long run.
main() {
  cd "$(dirname "$0")/.."
  target=ziv_project_fuzz
  if [ $# -gt 0 ] && ! [[ $1 =~ ^[0-9]+$ ]]; then
    target=$1
    shift
  fi
  seconds=${1:-600}
  build=$(realpath -m "${2:-build-fuzz}")
  workers=${FUZZ_WORKERS:-2}

  # Per target: the folders and files of its seeds (the findings folder among
  # them), its dictionary and the longest input tried.
  max_len=65536
  dict=
  case $target in
  ziv_project_fuzz)
    findings=tests/data/fuzz
    seeds=(fuzz/seeds/*.ziv)
    dict=fuzz/ziv.dict
    max_len=262144 ;;
  script_parse_fuzz)
    findings=tests/data/fuzz-script
    seeds=()
    dict=fuzz/script.dict ;;
  script_library_fuzz)
    findings=tests/data/fuzz-script-library
    mapfile -t seeds < <(find "resources/program/Bin/AS3/Script library" -name '*.xml')
    dict=fuzz/xml.dict ;;
  media_readers_fuzz)
    findings=tests/data/fuzz-media
    seeds=(fuzz/seeds/media/*) ;;
  html5_descriptions_fuzz)
    findings=tests/data/fuzz-html5-descriptions
    mapfile -t seeds < <(find "resources/program/Bin/Html5" "resources/program/Motion Scripts Html5" \
      "resources/program/Motion Scripts Html5 Text" "resources/program/Transitions Html5" -name '*.xml')
    dict=fuzz/xml.dict ;;
  swf_import_fuzz)
    findings=tests/data/fuzz-swf-import
    seeds=(fuzz/seeds/swf/*) ;;
  page_insertion_fuzz)
    findings=tests/data/fuzz-page-insertion
    mapfile -t seeds < <(find tests/data/publish -name '*.html') ;;
  rtf_reader_fuzz)
    findings=tests/data/fuzz-rtf
    seeds=(fuzz/seeds/rtf/*)
    dict=fuzz/rtf.dict ;;
  xml_document_fuzz)
    findings=tests/data/fuzz-xml
    mapfile -t seeds < <(find resources -name '*.xml' -size -64k)
    dict=fuzz/xml.dict ;;
  swf_actions_fuzz)
    findings=tests/data/fuzz-swf-actions
    seeds=(fuzz/seeds/swf-actions/*) ;;
  image_files_fuzz)
    findings=tests/data/fuzz-images
    seeds=(fuzz/seeds/images/*) ;;
  html5_export_fuzz)
    findings=tests/data/fuzz-html5
    seeds=(fuzz/seeds/*.ziv)
    dict=fuzz/ziv.dict
    max_len=262144 ;;
  vector_import_fuzz)
    findings=tests/data/fuzz-vector
    seeds=(fuzz/seeds/vector/*)
    dict=fuzz/xml.dict ;;
  emf_import_fuzz|wmf_import_fuzz|dxf_import_fuzz)
    findings=tests/data/fuzz-${target%_import_fuzz}
    seeds=(fuzz/seeds/${target%_import_fuzz}/*) ;;
  *)
    echo "unknown fuzz target: $target" >&2
    exit 2 ;;
  esac

  # Optimised, with line tables: unoptimised code runs several times slower
  # under the sanitizers, and the reports still name files and lines. A
  # build folder made with other flags is configured again.
  flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -gline-tables-only -O2"
  if [ ! -f "$build/build.ninja" ] || ! grep -qxF "CMAKE_CXX_FLAGS:STRING=$flags" "$build/CMakeCache.txt"; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
      -DBUILD_TESTING=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "${launcher[@]}"
  fi
  if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
    cmake --build "$build" --target "$target" -j"${FUZZ_JOBS:-2}"
  fi
  [ "$target" = ziv_project_fuzz ] && fuzz/make-dict.sh

  corpus="$build/fuzz-corpus/$target"
  crashes="$build/fuzz-crashes/$target"
  report="$build/fuzz-report/$target.txt"
  mkdir -p "$corpus" "$crashes" "$(dirname "$report")"
  # libFuzzer names corpus files by their content's hash, so a seed copied
  # again is the same file.
  seed_files=()
  for seed in "${seeds[@]}" "$findings"/*; do
    [ -f "$seed" ] || continue
    seed_files+=("$seed")
    cp "$seed" "$corpus/$(sha1sum < "$seed" | cut -c1-40)"
  done
  # The workers run a copy, so that a rebuild during a run leaves them alone.
  run="$build/fuzz-run-$target"
  cp --remove-destination "$build/fuzz/$target" "$run"
  export QT_QPA_PLATFORM=offscreen
  export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
  # A freed block waits in a quarantine of 16 MB before it is used again
  # (256 MB by default): a use after free within an input is still caught,
  # and the allocator keeps reusing memory it has instead of taking fresh
  # pages from the system for every input (2 to 3 times the project
  # target's speed). No allocation records the calls that made or freed
  # it (30 by default): a finding is still caught and its input kept, and
  # walking and storing those calls took about a twentieth of the project
  # target's time. Replaying the finding as below, without these options,
  # names the calls that allocated and freed the block. Options given in
  # ASAN_OPTIONS come after and win.
  export ASAN_OPTIONS="quarantine_size_mb=16:malloc_context_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  options=(-timeout=10 -rss_limit_mb=2048 -max_len="$max_len")
  [ -n "$dict" ] && options+=(-dict="$PWD/$dict")
  log="$build/fuzz-report/$target.log"
  # The speed on the seeds alone (each run 21 times in one process), before
  # the corpus grows: the figure to compare between builds. The wall time
  # is libFuzzer's; the processor time per input is that of the process
  # less that of a process running each seed once (start-up and exit), so
  # that a busy machine counts less.
  local TIMEFORMAT=%U+%S
  local once
  once=$( { time "$run" "${options[@]}" -runs=1 "${seed_files[@]}" >/dev/null 2>&1 || true; } 2>&1 \
    | awk -F+ '{ print $1 + $2 }')
  seed_speed=$({ time "$run" "${options[@]}" -runs=21 "${seed_files[@]}" 2>&1 || true; } 2>&1 \
    | awk -v once="$once" -v n="${#seed_files[@]}" '
        /^Executed .* in [0-9]+ ms$/ { runs += 21; ms += $(NF - 1) }
        /^[0-9.]+\+[0-9.]+$/ { split($0, t, "+"); all = t[1] + t[2] }
        END {
          if (ms > 0) printf "%d seed runs in %d ms: %.0f exec/s", runs, ms, runs * 1000 / ms
          if (all > once) printf "; %.2f ms of processor time per input", (all - once) * 1000 / (20 * n)
        }')
  echo "seed corpus: $seed_speed"
  if [ "$seconds" -gt 0 ]; then
    "$run" "$corpus" "${options[@]}" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
      -max_total_time="$seconds" -artifact_prefix="$crashes/" -print_final_stats=1 2>&1 | tee "$log"
  fi

  # The coverage the corpus reaches: one pass over it, with libFuzzer's edge
  # and feature counts, and the functions of the program's sources it reaches
  # in each folder with the share of their edges taken.
  {
    if [ "$seconds" -gt 0 ]; then
      echo "$target: $(date -u '+%F %T') UTC, fuzzed $seconds s on $workers worker(s)"
    else
      echo "$target: $(date -u '+%F %T') UTC, the corpus as it stands"
    fi
    echo "seed corpus: $seed_speed"
    grep -E '^#[0-9]+: cov: ' "$log" 2>/dev/null | tail -1 | sed 's/^/last status of the run: /' || true
    coverage=$("$run" "$corpus" "${options[@]}" -runs=0 -print_coverage=1 2>&1 || true)
    echo "$coverage" | grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' | tail -1 | sed 's/^/corpus replay: /' || true
    echo "findings: $(find "$crashes" -type f | wc -l) file(s) in $crashes"
    echo "the program's sources, by folder: functions reached, and their edges reached / all their edges"
    # An object that ccache took from a build of another checkout names
    # that checkout's sources: a path through a build folder of this name
    # counts as one of this checkout's.
    echo "$coverage" | awk -v root="$PWD/" -v build_name="$(basename "$build")" '
      /^COVERED_FUNC: hits: [0-9]+ edges: [0-9]+\/[0-9]+ / {
        split($5, edges, "/"); file = $NF; sub(/:[0-9]+$/, "", file)
        if (index(file, root) != 1 && (at = index(file, "/" build_name "/../")))
          file = root substr(file, at + length(build_name) + 5)
        while (sub(/\/[^\/]+\/\.\.\//, "/", file)) {}
        if (index(file, root) != 1) next
        file = substr(file, length(root) + 1)
        folder = (index(file, "/") ? substr(file, 1, index(file, "/") - 1) : ".")
        funcs[folder]++; hit[folder] += edges[1]; all[folder] += edges[2]
      }
      END {
        for (f in funcs)
          printf "  %-12s %6d   %7d / %7d  (%.0f%%)\n", f, funcs[f], hit[f], all[f], 100 * hit[f] / all[f]
      }' | sort
  } | tee "$report"
}
# One line, read before main runs: bash reads on from the file after main
# returns, at an offset an edit during the run would have moved.
main "$@"; exit
