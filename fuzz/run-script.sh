#!/usr/bin/env bash
# The script compiler's fuzz target (lexer and parser of every kind of
# script, fuzz/ScriptFuzzInput.h): fuzz/run.sh script_parse_fuzz. Findings
# are written to <build>/fuzz-crashes/script_parse_fuzz/; keep each one, once
# fixed, in tests/data/fuzz-script/ (the regression test runs them all).
#   fuzz/run-script.sh [seconds] [build folder]
exec "$(dirname "$0")/run.sh" script_parse_fuzz "$@"
