/*
 * Holds the program's messages as a constant table, each row with an English and a Japanese form,
 * and gives two ways into it. The first takes an Id and uses its number directly as the position
 * in the table, with no search. The second turns a system error number into the Id of a short
 * reason, which can then be looked up by the first, for instance to fill the {2} of a line such as
 * the one for a failed open. Direct indexing works only while the rows stand in the order of Id,
 * so that order is proved when the file is compiled. Nothing here changes at run time, so the
 * lookups can be made in any order.
 */
#include "tool/texts.h"

#include <cerrno>

namespace texts {

namespace {

// In the order of Id; a check below keeps it so. Every English form is
// ASCII; every Japanese form is UTF-8 that Shift_JIS (code page 932) can
// hold, since a Shift_JIS terminal gets it so. A test checks both, and that
// the forms of a text have the same placeholders.
constexpr Entry kEntries[] = {
    {Id::Help, "Help", 0, 0, nullptr,
     "\n"
     "Reads the D88 floppy image d88file (one disk or several back to back),\n"
     "recognises the title's master, data and user disks by their labels, and\n"
     "writes the program file PROG and the music files MUS01 to MUS23 into the\n"
     "current directory, replacing files of those names. The image is only read.\n"
     "\n"
     "  -h, --help         show this help and exit\n"
     "      --version      show the version and exit\n"
     "      --report FILE  also write what the run found, as JSON, to FILE\n"
     "      --map          after the summary, draw a map of each disk's sectors\n"
     "      --strict       exit with 1 also when the result is not whole (below)\n"
     "      --             end of the options: the next argument is the image\n"
     "\n"
     "An image whose name starts with '-' is given as ./-name (./--help).\n"
     "Exit status: 1 for a wrong command line, an image that cannot be opened, a\n"
     "MUS block of which nothing can be read, or a file that cannot be written;\n"
     "otherwise 0, also when some file is incomplete (the summary says which).\n"
     "With --strict, also 1 unless every image is a D88 image and all 24 files\n"
     "are written complete, without a sector the image marks bad or deleted.\n",
     "\n"
     "D88 形式のフロッピーディスクイメージ d88file を読み込みます。イメージは\n"
     "ディスク 1 枚分でも、何枚分かをつなげたものでもかまいません。ラベルから\n"
     "このタイトルのマスターディスク、データディスク、ユーザーディスクを見分け、\n"
     "プログラムファイル PROG と音楽ファイル MUS01 から MUS23 を\n"
     "カレントディレクトリに書き出します。同じ名前のファイルは置き換えます。\n"
     "イメージは読み込むだけで、変更しません。\n"
     "\n"
     "  -h, --help         このヘルプを表示して終了します\n"
     "      --version      バージョンを表示して終了します\n"
     "      --report FILE  実行で見つかったことを JSON 形式で FILE にも書き出します\n"
     "      --map          まとめの後に、各ディスクのセクタの地図を描きます\n"
     "      --strict       結果がそろわないときも終了ステータスを 1 にします（下記）\n"
     "      --             オプションの終わりです（次の引数がイメージになります）\n"
     "\n"
     "名前が「-」で始まるイメージは ./-name のように指定します（例: ./--help）。\n"
     "終了ステータス: コマンドラインの誤り、開けないイメージ、まったく読めない\n"
     "MUS ブロック、書き出せないファイルのどれかがあれば 1、それ以外は 0 です。\n"
     "不完全なファイルがあるときも 0 です（どのファイルかはまとめに示します）。\n"
     "--strict を付けると、すべてのイメージが D88 イメージで、24 個のファイルが\n"
     "すべて完全に書き出され、不良または削除の印が付いたセクタを含まないとき\n"
     "以外は、これも 1 になります。\n"},
    // Windows takes /? for help, and a path starts with .\ there.
    {Id::HelpWindows, "HelpWindows", 0, 0, nullptr,
     "\n"
     "Reads the D88 floppy image d88file (one disk or several back to back),\n"
     "recognises the title's master, data and user disks by their labels, and\n"
     "writes the program file PROG and the music files MUS01 to MUS23 into the\n"
     "current directory, replacing files of those names. The image is only read.\n"
     "\n"
     "  -h, --help, /?     show this help and exit\n"
     "      --version      show the version and exit\n"
     "      --report FILE  also write what the run found, as JSON, to FILE\n"
     "      --map          after the summary, draw a map of each disk's sectors\n"
     "      --strict       exit with 1 also when the result is not whole (below)\n"
     "      --             end of the options: the next argument is the image\n"
     "\n"
     "An image whose name starts with '-' is given as .\\-name (.\\--help).\n"
     "Exit status: 1 for a wrong command line, an image that cannot be opened, a\n"
     "MUS block of which nothing can be read, or a file that cannot be written;\n"
     "otherwise 0, also when some file is incomplete (the summary says which).\n"
     "With --strict, also 1 unless every image is a D88 image and all 24 files\n"
     "are written complete, without a sector the image marks bad or deleted.\n",
     "\n"
     "D88 形式のフロッピーディスクイメージ d88file を読み込みます。イメージは\n"
     "ディスク 1 枚分でも、何枚分かをつなげたものでもかまいません。ラベルから\n"
     "このタイトルのマスターディスク、データディスク、ユーザーディスクを見分け、\n"
     "プログラムファイル PROG と音楽ファイル MUS01 から MUS23 を\n"
     "カレントディレクトリに書き出します。同じ名前のファイルは置き換えます。\n"
     "イメージは読み込むだけで、変更しません。\n"
     "\n"
     "  -h, --help, /?     このヘルプを表示して終了します\n"
     "      --version      バージョンを表示して終了します\n"
     "      --report FILE  実行で見つかったことを JSON 形式で FILE にも書き出します\n"
     "      --map          まとめの後に、各ディスクのセクタの地図を描きます\n"
     "      --strict       結果がそろわないときも終了ステータスを 1 にします（下記）\n"
     "      --             オプションの終わりです（次の引数がイメージになります）\n"
     "\n"
     "名前が「-」で始まるイメージは .\\-name のように指定します（例: .\\--help）。\n"
     "終了ステータス: コマンドラインの誤り、開けないイメージ、まったく読めない\n"
     "MUS ブロック、書き出せないファイルのどれかがあれば 1、それ以外は 0 です。\n"
     "不完全なファイルがあるときも 0 です（どのファイルかはまとめに示します）。\n"
     "--strict を付けると、すべてのイメージが D88 イメージで、24 個のファイルが\n"
     "すべて完全に書き出され、不良または削除の印が付いたセクタを含まないとき\n"
     "以外は、これも 1 になります。\n"},
    // The line after the open failure, for a person: the path and the reason.
    {Id::CannotOpen, "CannotOpen", 2, 0, nullptr, "error: cannot open {1}: {2}\n",
     "エラー: {1} を開けません: {2}\n"},
    // The output files' failures as a person at a terminal reads them; a
    // pipe gets the fixed lines of tool/messages.h, which the English forms
    // equal.
    {Id::CannotCreate, "CannotCreate", 2, 0, nullptr, "error: cannot create {1}: {2}\n",
     "エラー: {1} を作成できません: {2}\n"},
    {Id::CannotReplace, "CannotReplace", 2, 0, nullptr, "error: cannot replace {1}: {2}\n",
     "エラー: {1} を置き換えられません: {2}\n"},
    {Id::CannotWrite, "CannotWrite", 2, 0, nullptr, "error: cannot write {1}: {2}\n",
     "エラー: {1} に書き込めません: {2}\n"},
    {Id::IsImage, "IsImage", 1, 0, nullptr, "error: not writing {1}: it is the image being read\n",
     "エラー: {1} は読み込み中のイメージなので、書き出しません\n"},
    {Id::ReportTooLarge, "ReportTooLarge", 1, 0, nullptr,
     "error: cannot write {1}: the report is too large\n",
     "エラー: {1} に書き込めません: レポートが大きすぎます\n"},
    // A console window of its own, as from a file manager: what the program
    // is for when it was given no image, where the files go, and the wait
    // before the window closes.
    {Id::OwnConsoleHelp, "OwnConsoleHelp", 0, 0, nullptr,
     "quombel-extract reads D88 floppy disk images of the title's disks and\n"
     "writes the program file PROG and the music files MUS01 to MUS23.\n"
     "\n"
     "To use it, drop an image file onto quombel-extract.exe in Explorer: the\n"
     "master disk and the data disk may be in one file or in two, dropped\n"
     "together. Or give the images in a Command Prompt:\n"
     "\n"
     "    quombel-extract.exe C:\\path\\to\\disks.d88\n"
     "\n"
     "The files go into a new folder beside the first image, named after it\n"
     "(Title.d88: a folder Title).\n",
     "quombel-extract は、このタイトルのディスクの D88 形式フロッピーディスク\n"
     "イメージを読み込み、プログラムファイル PROG と音楽ファイル MUS01 から\n"
     "MUS23 を書き出します。\n"
     "\n"
     "使い方: エクスプローラーでイメージファイルを quombel-extract.exe に\n"
     "ドロップします。マスターディスクとデータディスクは 1 つのファイルでも、\n"
     "2 つのファイルでもかまいません（2 つのときはまとめてドロップします）。\n"
     "コマンドプロンプトでイメージを指定することもできます:\n"
     "\n"
     "    quombel-extract.exe C:\\path\\to\\disks.d88\n"
     "\n"
     "ファイルは、最初のイメージと同じ場所に作る新しいフォルダーに書き出します。\n"
     "フォルダーの名前はイメージの名前から付けます（Title.d88 なら Title）。\n"},
    {Id::OwnConsoleFolder, "OwnConsoleFolder", 1, 0, nullptr, "The files go to {1}\n",
     "書き出し先: {1}\n"},
    {Id::OwnConsoleFilesAt, "OwnConsoleFilesAt", 1, 0, nullptr, "The files are in {1}\n",
     "書き出したファイルは {1} にあります\n"},
    {Id::OwnConsoleNoFolder, "OwnConsoleNoFolder", 2, 0, nullptr,
     "error: cannot create the folder {1}: {2}\n",
     "エラー: フォルダー {1} を作成できません: {2}\n"},
    {Id::PressEnter, "PressEnter", 0, 0, nullptr, "\nPress Enter to close this window.\n",
     "\nEnter キーを押すと、このウィンドウを閉じます。\n"},
    // The English forms are the GNU C library's words, which English keeps
    // taking from the system.
    {Id::ReasonNoEntry, "ReasonNoEntry", 0, 0, nullptr, "No such file or directory",
     "そのようなファイルやディレクトリはありません"},
    {Id::ReasonAccess, "ReasonAccess", 0, 0, nullptr, "Permission denied",
     "アクセスが拒否されました"},
    {Id::ReasonIsDirectory, "ReasonIsDirectory", 0, 0, nullptr, "Is a directory",
     "ディレクトリです"},
    {Id::ReasonNoSpace, "ReasonNoSpace", 0, 0, nullptr, "No space left on device",
     "デバイスに空き領域がありません"},
    {Id::ReasonInputOutput, "ReasonInputOutput", 0, 0, nullptr, "Input/output error",
     "入出力エラーです"},
    {Id::ReasonExists, "ReasonExists", 0, 0, nullptr, "File exists", "ファイルがすでにあります"},
    {Id::ReasonNameTooLong, "ReasonNameTooLong", 0, 0, nullptr, "File name too long",
     "ファイル名が長すぎます"},
    {Id::ReasonReadOnly, "ReasonReadOnly", 0, 0, nullptr, "Read-only file system",
     "読み込み専用のファイルシステムです"},
    {Id::ReasonFileTooLarge, "ReasonFileTooLarge", 0, 0, nullptr, "File too large",
     "ファイルが大きすぎます"},
    {Id::ReasonQuota, "ReasonQuota", 0, 0, nullptr, "Disk quota exceeded",
     "ディスクの使用量の制限を超えました"},
    {Id::ReasonNotDirectory, "ReasonNotDirectory", 0, 0, nullptr, "Not a directory",
     "ディレクトリではありません"},
    {Id::ReasonLoop, "ReasonLoop", 0, 0, nullptr, "Too many levels of symbolic links",
     "シンボリックリンクの階層が多すぎます"},
    {Id::ReasonBusy, "ReasonBusy", 0, 0, nullptr, "Device or resource busy",
     "デバイスまたはリソースが使用中です"},
    {Id::ReasonTextBusy, "ReasonTextBusy", 0, 0, nullptr, "Text file busy",
     "実行中のプログラムのファイルです"},
};

// Walks the table once and compares the number of each row's id with the row's position. Since
// entry() indexes without looking at the id it finds, two swapped rows would otherwise show the
// wrong message with no other sign. With CannotCreate and CannotReplace exchanged, for example,
// position 3 would hold id 4 and the walk would stop there with false.
constexpr bool inIdOrder() {
    // Serves twice: inside the loop it is the number the next row must have, and after the loop it
    // is the number of rows seen.
    int i = 0;
    for (const Entry& e : kEntries) {
        // The increment comes after the comparison, so the first row is held against 0. A row
        // entered twice fails here as well: a second CannotOpen at position 3 has id 2, and 2 is
        // not 3. A row left out of the middle fails because the one after it moves up a place.
        if (static_cast<int>(e.id) != i++) {
            return false;
        }
    }
    // Rows missing from the end leave the earlier ones in their right places, so the loop alone
    // would pass them. Only this comparison with the expected total catches them.
    return i == kCount;
}
// A failure stops the build, so the check costs nothing at run time. A new text therefore needs
// its row at the same place in the table as its Id has in the enumeration.
static_assert(inIdOrder(), "the catalogue holds every text once, in the order of Id");

// One row of the map from a system's error number to the text that words it. Several rows stand
// under #ifdef because their macros are not defined on every system.
struct Reason {
    // An errno value, written in the rows by its macro because the number behind a name can differ
    // between systems.
    int error;
    // An Id and not a string, so that one row serves both languages.
    Id text;
};

// Those of these errors that the system has.
constexpr Reason kReasons[] = {
    {ENOENT, Id::ReasonNoEntry},
    {EACCES, Id::ReasonAccess},
    {EISDIR, Id::ReasonIsDirectory},
    {ENOSPC, Id::ReasonNoSpace},
    {EIO, Id::ReasonInputOutput},
    {EEXIST, Id::ReasonExists},
    {ENAMETOOLONG, Id::ReasonNameTooLong},
    {EROFS, Id::ReasonReadOnly},
    {EFBIG, Id::ReasonFileTooLarge},
#ifdef EDQUOT
    {EDQUOT, Id::ReasonQuota},
#endif
    {ENOTDIR, Id::ReasonNotDirectory},
#ifdef ELOOP
    {ELOOP, Id::ReasonLoop},
#endif
    {EBUSY, Id::ReasonBusy},
#ifdef ETXTBSY
    {ETXTBSY, Id::ReasonTextBusy},
#endif
};

}  // namespace

// Hands out a reference into the constant table, which lasts as long as the program, so a caller
// may keep it and has nothing to free. The id must be a real enumerator below kCount: the position
// is not checked at run time.
const Entry& entry(Id id) {
    // CannotOpen, the third Id, has number 2 and so picks the third row.
    return kEntries[static_cast<int>(id)];
}

// Looks for a text of our own for an errno value. On true, *id names it, and entry() gives its two
// forms; ENOENT, for example, gives ReasonNoEntry. On false, *id is left as it was, so the caller
// has to test the result before using it.
bool reasonText(int error, Id* id) {
    // Error numbers are sparse and depend on the system, so they are searched for and not used as
    // an index. The rows may stand in any order, and with so few of them a plain walk is enough.
    for (const Reason& reason : kReasons) {
        // The first row that matches decides, so a second row for the same error would never be
        // reached.
        if (reason.error == error) {
            *id = reason.text;
            return true;
        }
    }
    // Reached for 0, which no errno macro stands for, and for errors without a row, such as
    // EINVAL. The caller then needs some other wording for the reason.
    return false;
}

}  // namespace texts
