#!/bin/sh
# Names outside the ANSI code page: under Wine set to code page 1252, which
# holds no Japanese, the Windows tool reads an image of a Japanese name in a
# folder of a Japanese name and writes its 24 files into another; on a
# console, a Japanese name that does not open is shown as it is.
# Usage: wine_unicode_path_test.sh WINE TOOL.exe MAKE-DEMO-IMAGE.exe
set -eu
wine=$1 tool=$2 make_image=$3
# Wine reads the host's names in the host's character set, which must be
# UTF-8 for these names to reach it, and takes its code page from the same
# locale: C.UTF-8 is always there, and gives 1252.
export LC_ALL=C.UTF-8
"$wine" reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP |
  grep -q 'ACP.*1252' || { echo "Wine's ANSI code page is not 1252"; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/ディスク" "$dir/出力"
cd "$dir"
"$wine" "$make_image" demo.d88
mv demo.d88 "ディスク/タイトル.d88"

cd "$dir/出力"
status=0
"$wine" "$tool" "../ディスク/タイトル.d88" >../out.txt 2>../err.txt || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; cat ../err.txt; exit 1; }
[ ! -s ../err.txt ] || { echo "standard error is not empty"; cat ../err.txt; exit 1; }
names=$(ls | tr '\n' ' ')
expected="MUS01 MUS02 MUS03 MUS04 MUS05 MUS06 MUS07 MUS08 MUS09 MUS10 MUS11 MUS12 MUS13 \
MUS14 MUS15 MUS16 MUS17 MUS18 MUS19 MUS20 MUS21 MUS22 MUS23 PROG "
[ "$names" = "$expected" ] || { echo "files: $names"; exit 1; }
[ "$(wc -c <PROG)" -gt 0 ] || { echo "PROG is empty"; exit 1; }
grep -q "cutting ... MUS23" ../out.txt || { echo "no MUS23 on standard output"; exit 1; }

# On a console, the name that did not open, as it was given.
script -qec "\"$wine\" \"$tool\" \"../ディスク/無題.d88\"" /dev/null >../screen.txt || true
line="error: cannot open ../ディスク/無題.d88: No such file or directory"
grep -qF "$line" ../screen.txt || { echo "not on the console: $line"; cat -v ../screen.txt; exit 1; }
