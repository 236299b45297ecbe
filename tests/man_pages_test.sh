#!/bin/sh
# The English and the Japanese man page, as built: the same sections and
# subsections in the same order, and the same options in OPTIONS, so that
# neither says less than the other; and, where lexgrog is, both indexed by
# whatis under the tool's name.
# Usage: man_pages_test.sh ENGLISH.1 JAPANESE.1
set -eu
en=$1 ja=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; shift; for f in "$@"; do cat "$f"; done; exit 1; }

# How many .SH and .SS headings, in order.
grep -E '^\.(SH|SS)( |$)' "$en" | cut -c1-3 >"$dir/en.sections"
grep -E '^\.(SH|SS)( |$)' "$ja" | cut -c1-3 >"$dir/ja.sections"
[ -s "$dir/en.sections" ] || fail "no section in $en"
cmp -s "$dir/en.sections" "$dir/ja.sections" ||
  fail "the pages' sections differ: $(grep -c . "$dir/en.sections") in English, $(grep -c . "$dir/ja.sections") in Japanese" "$dir/en.sections" "$dir/ja.sections"
# Both have an ENVIRONMENT section, naming each variable the tool reads.
for variable in LANG LC_ALL LC_MESSAGES LC_CTYPE NO_COLOR TERM; do
  for page in "$en" "$ja"; do
    sed -n '/^\.SH \(ENVIRONMENT\|\\\[u74B0\]\\\[u5883\]\\\[u5909\]\\\[u6570\]\)/,/^\.SH/p' "$page" |
      grep -q "^\.B $variable\$" || fail "$page: no $variable in its ENVIRONMENT section"
  done
done

# The options of the OPTIONS section: the first word of each .TP entry.
options() {
  awk '/^\.SH/ { n++ } n == 4 && prev == ".TP" { print $2 } { prev = $1 }' "$1" |
    sed 's/"//g; s/,$//'
}
options "$en" >"$dir/en.options"
options "$ja" >"$dir/ja.options"
grep -qxF -- '\-\-report' "$dir/en.options" || fail "no --report among the options of $en" "$dir/en.options"
cmp -s "$dir/en.options" "$dir/ja.options" ||
  fail "the pages' options differ" "$dir/en.options" "$dir/ja.options"

if command -v lexgrog >/dev/null; then
  for page in "$en" "$ja"; do
    lexgrog "$page" >"$dir/whatis" 2>&1 || fail "lexgrog cannot parse $page" "$dir/whatis"
    grep -q '"quombel-extract - ' "$dir/whatis" || fail "lexgrog: $page" "$dir/whatis"
  done
  grep -q 'D88 形式' "$dir/whatis" || fail "whatis would not show the Japanese description" "$dir/whatis"
fi
