#!/bin/sh
# Under Wine, a program whose standard output is a pseudo-terminal sees a
# console: the tool then writes through the console as UTF-16, which Wine
# hands to the terminal as UTF-8. Runs the Windows tool on a made-up image on
# a pseudo-terminal (script) and into pipes, and compares what each got.
# Usage: wine_console_test.sh WINE TOOL.exe MAKE-DEMO-IMAGE.exe
set -eu
wine=$1 tool=$2 make_image=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$wine" "$make_image" demo.d88

script -qec "\"$wine\" \"$tool\" demo.d88" /dev/null >screen.txt
for line in "DISK 1 (MASTER DISK) を認識しました." "USER DISK を認識しました." \
            "cutting ... MUS23" "summary: 3 disks read: disk 1 master, disk 2 data"; do
  grep -qF "$line" screen.txt || { echo "not on the console: $line"; cat -v screen.txt; exit 1; }
done

# Into pipes: the Shift_JIS bytes and no summary.
"$wine" "$tool" demo.d88 >out.txt 2>err.txt
printf 'DISK 1 (MASTER DISK) \202\360\224F\216\257\202\265\202\334\202\265\202\275.\r\n' >first.txt
head -c "$(wc -c <first.txt)" out.txt | cmp -s - first.txt ||
  { echo "standard output is not the Shift_JIS bytes"; od -c out.txt | head; exit 1; }
[ ! -s err.txt ] || { echo "standard error on a pipe is not empty"; cat err.txt; exit 1; }

# The map in colour on the console, through its virtual-terminal mode: the
# escapes reach the terminal, each colour ended on its line; NO_COLOR and a
# pipe get none.
rm -f PROG MUS*
script -qec "\"$wine\" \"$tool\" --map demo.d88" /dev/null >map.txt
grep -qF "$(printf '\033[0;38;5;133mL')" map.txt ||
  { echo "no colour on the console"; cat -v map.txt | tail -30; exit 1; }
grep -qF 'summary: all 24 files are complete' map.txt || { echo "no verdict"; cat -v map.txt; exit 1; }
rm -f PROG MUS*
NO_COLOR=1 script -qec "\"$wine\" \"$tool\" --map demo.d88" /dev/null >plain.txt
! grep -q "$(printf '\033\\[0;')" plain.txt || { echo "colour despite NO_COLOR"; cat -v plain.txt; exit 1; }
"$wine" "$tool" --map demo.d88 >out.txt 2>err.txt
! grep -q "$(printf '\033')" err.txt || { echo "colour into a pipe"; cat -v err.txt; exit 1; }
grep -q "^map of disk 1, master" err.txt || { echo "no map into a pipe"; cat -v err.txt; exit 1; }
