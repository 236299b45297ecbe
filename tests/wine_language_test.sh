#!/bin/sh
# Under Wine with a Japanese interface language, which Wine takes from the
# locale (LANG=ja_JP.UTF-8), the Windows tool's own texts on a console are
# Japanese: the help, the image that did not open (said once, in place of
# the fixed line) and the summary, beside the fixed messages of the run as
# always. Into pipes the same runs give the English help and the fixed bytes
# alone, as in every language.
# Usage: wine_language_test.sh WINE TOOL.exe MAKE-DEMO-IMAGE.exe
set -eu
wine=$1 tool=$2 make_image=$3
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

fail() { echo "$1"; [ -f "$2" ] && cat -v "$2"; exit 1; }

script -qec "\"$wine\" \"$tool\" --help" /dev/null >help.txt
for line in "使い方: quombel-extract.exe [オプション]... イメージ..." \
            "D88 形式のフロッピーディスクイメージ IMAGE を読み込みます。" \
            "  -h, --help, /?       このヘルプを表示して終了します" \
            "名前が「-」で始まるイメージは .\\-name のように指定します（例: .\\--help）。"; do
  grep -qF "$line" help.txt || fail "not on the console: $line" help.txt
done
! grep -q "Reads the D88" help.txt || fail "the help is in English on a Japanese console" help.txt

script -qec "\"$wine\" \"$tool\" absent.d88" /dev/null >open.txt || true
line="エラー: absent.d88 を開けません: そのようなファイルやディレクトリはありません"
grep -qF "$line" open.txt || fail "not on the console: $line" open.txt
! grep -qF "ファイルをオープンできません." open.txt || fail "said twice on the console" open.txt

"$wine" "$make_image" demo.d88
script -qec "\"$wine\" \"$tool\" demo.d88" /dev/null >run.txt
for line in "DISK 1 (MASTER DISK) を認識しました." "cutting ... MUS23" \
            "まとめ: 24 個のファイルはすべて完全です" \
            "まとめ: ディスク 3 枚を読みました: ディスク 1 はマスター、ディスク 2 はデータ"; do
  grep -qF "$line" run.txt || fail "not on the console: $line" run.txt
done

# Into pipes: the English help, and only the fixed Shift_JIS line when the
# image does not open.
"$wine" "$tool" --help >out.txt 2>err.txt
grep -q "^Reads the D88 floppy images IMAGE" out.txt || fail "the help on a pipe is not English" out.txt
[ ! -s err.txt ] || fail "standard error on a pipe is not empty" err.txt
status=0
"$wine" "$tool" absent.d88 >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "exit status $status" err.txt
printf '\203t\203@\203C\203\213\202\360\203I\201[\203v\203\223\202\305\202\253\202\334\202\271\202\361.\r\n' >fixed.txt
cmp -s err.txt fixed.txt || { echo "standard error on a pipe is not the fixed line"; od -c err.txt; exit 1; }
[ ! -s out.txt ] || fail "standard output on a pipe is not empty" out.txt
