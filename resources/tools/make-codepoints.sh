#!/usr/bin/env bash
# Makes the code-point tables of the embedded character sets from their code
# pages with iconv, into resources/program/Bin:
#   ansicodepoints.txt  the characters of Western code page 1252
#   jpncodepoints.txt   the characters of Japanese code page 932 (Shift-JIS)
#   jpnpunccodes.txt    Japanese punctuation: the symbol row 0x8140-0x81AC of
#                       code page 932 and the half-width punctuation 0xA1-0xA5
# Each file: the number of codes on the first line, then one UTF-16 code unit
# a line, in decimal, ascending, without repeats, control characters or
# private-use codes. Run once; the output is kept in the repository.
set -euo pipefail
out=${1:-"$(dirname "$0")/../program/Bin"}
mkdir -p "$out"

# Prints each candidate byte sequence (two hex digits a byte) on a line.
single() { for ((b = $1; b <= $2; b++)); do printf '%02x\n' "$b"; done; }
double() {
  for ((l = $1; l <= $2; l++)); do
    for ((t = 0x40; t <= 0xFC; t++)); do
      ((t == 0x7F)) && continue
      printf '%02x%02x\n' "$l" "$t"
    done
  done
}
range() { for ((c = $1; c <= $2; c++)); do printf '%04x\n' "$c"; done; }

# Candidates (hex lines) in, one code per character of the code page out.
# A byte sequence the code page does not define is dropped by iconv -c; what
# remains are characters of the code page, so the table is its repertoire.
table() {
  local codepage=$1 file=$2
  xxd -r -p <(sed 's/$/0a/') | iconv -c -f "$codepage" -t UTF-16BE | od -An -v -tu2 --endian=big \
    | tr -s ' ' '\n' \
    | awk 'NF && $1 >= 32 && $1 != 127 && !($1 >= 128 && $1 < 160) && !($1 >= 57344 && $1 <= 63743) \
           && $1 != 65533 && !seen[$1]++' \
    | sort -n > "$file.tmp"
  { wc -l < "$file.tmp" | tr -d ' '; cat "$file.tmp"; } > "$file"
  rm -f "$file.tmp"
}

{ single 0x20 0x7E; single 0x80 0xFF; } | table CP1252 "$out/ansicodepoints.txt"
{ single 0x20 0x7E; single 0xA1 0xDF; double 0x81 0x9F; double 0xE0 0xFC; } | table CP932 "$out/jpncodepoints.txt"
{ range 0x8140 0x81AC; single 0xA1 0xA5; } | table CP932 "$out/jpnpunccodes.txt"
