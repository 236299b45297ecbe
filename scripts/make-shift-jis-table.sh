#!/bin/sh
# Writes words/shift_jis_table.h: for each two-byte Shift_JIS character of
# code page 932, the character it stands for, as iconv decodes it, so that
# disk names stored in Shift_JIS can be given in UTF-8 without asking the
# platform. Rows are the lead bytes 0x81 to 0x9F and 0xE0 to 0xFC, columns the
# trail bytes 0x40 to 0x7E and 0x80 to 0xFC; 0 where the pair means nothing.
# Needs iconv and od; takes a few minutes.
set -eu
cd "$(dirname "$0")/.."
out=words/shift_jis_table.h
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{
  cat <<'HEAD'
// Written by scripts/make-shift-jis-table.sh; not to be edited by hand. Each
// two-byte character of Shift_JIS (code page 932) as a UTF-16 code unit, 0
// for a pair that stands for none; rows by lead byte (0x81 to 0x9F, then 0xE0
// to 0xFC), columns by trail byte (0x40 to 0x7E, then 0x80 to 0xFC).
#ifndef WORDS_SHIFT_JIS_TABLE_H
#define WORDS_SHIFT_JIS_TABLE_H

#include <cstdint>

namespace shift_jis::generated {

inline constexpr int kLeads = 60;
inline constexpr int kTrails = 188;

// Laid out by the script, not by clang-format.
// clang-format off
inline constexpr std::uint16_t kDouble[kLeads][kTrails] = {
HEAD
  for lead in $(seq 129 159) $(seq 224 252); do
    printf '    {'
    n=0
    for trail in $(seq 64 126) $(seq 128 252); do
      if [ $((n % 12)) -eq 0 ]; then printf '\n     '; fi
      n=$((n + 1))
      code=0
      # A lead byte never stands alone, so a pair iconv takes is one
      # character.
      if printf "$(printf '\\%03o\\%03o' "$lead" "$trail")" |
          iconv -f CP932 -t UTF-16BE >"$tmp" 2>/dev/null &&
          [ "$(wc -c <"$tmp")" -eq 2 ]; then
        code=0x$(od -An -tx1 "$tmp" | tr -d ' \n')
      fi
      printf ' %s,' "$code"
    done
    printf '\n    },\n'
  done
  cat <<'TAIL'
};
// clang-format on

}  // namespace shift_jis::generated

#endif
TAIL
} >"$out.new"
mv "$out.new" "$out"
