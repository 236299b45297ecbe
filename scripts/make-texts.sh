#!/bin/sh
# Writes words/texts_shift_jis.h: the Japanese form of every text of the
# catalogue (words/texts.cpp) in Shift_JIS, code page 932, which a terminal
# in a Shift_JIS locale gets. Run it after changing a text; a test fails
# while the header does not match the catalogue.
# Needs a C++17 compiler (CXX, or c++) and iconv.
set -eu
cd "$(dirname "$0")/.."
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"${CXX:-c++}" -std=c++17 -I. -o "$dir/dump" scripts/dump_texts.cpp words/texts.cpp
mkdir "$dir/forms"
"$dir/dump" "$dir/forms"

out=words/texts_shift_jis.h
{
  cat <<'HEAD'
// Written by scripts/make-texts.sh from the catalogue in words/texts.cpp; not
// to be edited by hand. The Japanese form of each text in Shift_JIS (code
// page 932), in the catalogue's order, under the text's name.
#ifndef TOOL_TEXTS_SHIFT_JIS_H
#define TOOL_TEXTS_SHIFT_JIS_H

namespace texts::generated {

struct ShiftJisForm {
    const char* name;
    const char* shiftJis;
};

// Laid out by the script, not by clang-format.
// clang-format off
inline constexpr ShiftJisForm kJapanese[] = {
HEAD
  i=0
  while IFS= read -r name; do
    if ! iconv -f UTF-8 -t CP932 "$dir/forms/$i" >"$dir/sjis"; then
      echo "make-texts.sh: the Japanese form of $name has a character Shift_JIS lacks" >&2
      exit 1
    fi
    printf '    {"%s",\n' "$name"
    # Each byte as it is where that is plain ASCII, else as \xHH; a literal
    # ends after each line of the text and before it grows too long, and
    # wherever a hexadecimal digit would follow an escape.
    od -An -v -tu1 "$dir/sjis" | awk '
      BEGIN { line = ""; hex = 0; pending = 0; printf "     " }
      function flush(last) {
        printf "\"%s\"%s", line, last ? "" : "\n     "
        line = ""; hex = 0
      }
      {
        for (f = 1; f <= NF; f++) {
          b = $f + 0
          if (pending) { flush(0); pending = 0 }
          if (b == 10) { c = "\\n"; pending = 1 }
          else if (b == 34) { c = "\\\"" }
          else if (b == 92) { c = "\\\\" }
          else if (b >= 32 && b < 127) { c = sprintf("%c", b) }
          else { c = sprintf("\\x%02X", b) }
          if (b != 10 && length(line) + length(c) > 84) { flush(0) }
          else if (hex && c ~ /^[0-9A-Fa-f]$/) { line = line "\" \"" }
          line = line c; hex = c ~ /^\\x/
        }
      }
      END { flush(1) }'
    printf '},\n'
    i=$((i + 1))
  done <"$dir/forms/names"
  cat <<'TAIL'
};
// clang-format on

}  // namespace texts::generated

#endif
TAIL
} >"$dir/header"
mv "$dir/header" "$out"
echo "wrote $out"
