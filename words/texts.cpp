/*
 * Holds the program's messages in English and Japanese as one constant table and finds a text by
 * using its Id as the index, which is why the table's order is checked while compiling. A page
 * build looks into a copy made at compile time with the command's own words taken out; other
 * builds use the table itself. To show a text, a caller first asks which Id and language suit the
 * reader, a person or a pipe, and then takes the entry of the Id that came back. A small second
 * table turns errno values into Ids of the same catalogue. Filling the placeholders is left to the
 * caller.
 */
#include "words/texts.h"

#include <array>
#include <cerrno>
#include <cstddef>

namespace texts {

namespace {

// In the order of Id; a check below keeps it so. Every English form is
// ASCII; every Japanese form is UTF-8 that Shift_JIS (code page 932) can
// hold, since a Shift_JIS terminal gets it so. A test checks both, and that
// the forms of a text have the same placeholders.
constexpr Entry kCatalogue[] = {
    // {1} is how the help is asked for, 19 columns wide, {2} how a path in
    // the working directory starts (Windows takes /? too, and writes .\ for
    // ./), and {3} the program's name.
    {Id::Help, "Help", 3, 0, nullptr,
     "Usage: {3} [OPTION]... IMAGE...\n"
     "\n"
     "Reads the D88 floppy images IMAGE (each one disk or several back to back,\n"
     "read in the order given as one run), recognises the title's master, data\n"
     "and user disks by their labels, and writes the program file PROG and the\n"
     "music files MUS01 to MUS23 into the current directory, replacing files of\n"
     "those names. The images are only read.\n"
     "\n"
     "  -d, --directory DIR  write the files into the folder DIR, made if missing\n"
     "  -n, --check          read and judge everything, write no file but the report\n"
     "      --summary        write the summary to standard error, into a pipe too\n"
     "      --report FILE    also write what the run found, as JSON, to FILE (a new\n"
     "                       name or an earlier report: nothing else is replaced)\n"
     "      --map            after the summary, draw a map of each disk's sectors\n"
     "      --strict         exit with 1 also when the result is not whole (below)\n"
     "      --merge          the images are dumps of the same disks: take each sector\n"
     "                       from a dump that holds it good\n"
     "      --write-image FILE  also write the merged disks to FILE (means --merge)\n"
     "      --checksums      show the size, CRC32, MD5, SHA-1 and SHA-256 of every\n"
     "                       file, image and disk\n"
     "      --verify LIST    check the files, images and disks against a known-good\n"
     "                       list: a Logiqx or ClrMamePro DAT, or an md5sum, sha1sum\n"
     "                       or sha256sum list (may be given up to 8 times)\n"
     "      --write-dat FILE also write a Logiqx DAT of the run to FILE\n"
     "  {1}  show this help and exit\n"
     "      --version        show the version and exit\n"
     "      --               end of the options: the next arguments are images\n"
     "\n"
     "An image whose name starts with '-' is given as {2}-name ({2}--help).\n"
     "Exit status: 1 for a wrong command line, an image that cannot be opened, a\n"
     "MUS block of which nothing can be read, or a file that cannot be written;\n"
     "otherwise 0, also when some file is incomplete (the summary says which).\n"
     "With --strict, also 1 unless every image is a D88 image and all 24 files\n"
     "are written complete, without a sector the image marks bad or deleted.\n"
     "A --verify list that cannot be read gives 1 too; with --strict, so does a\n"
     "file that differs from the list or matches a known bad dump.\n",
     "使い方: {3} [オプション]... イメージ...\n"
     "\n"
     "D88 形式のフロッピーディスクイメージ IMAGE を読み込みます。イメージは\n"
     "ディスク 1 枚分でも、何枚分かをつなげたものでもかまいません。いくつか\n"
     "指定すると、指定した順に 1 回の実行として読み込みます。ラベルから\n"
     "このタイトルのマスターディスク、データディスク、ユーザーディスクを見分け、\n"
     "プログラムファイル PROG と音楽ファイル MUS01 から MUS23 を\n"
     "カレントディレクトリに書き出します。同じ名前のファイルは置き換えます。\n"
     "イメージは読み込むだけで、変更しません。\n"
     "\n"
     "  -d, --directory DIR  ファイルをフォルダ DIR に書き出します（なければ作成）\n"
     "  -n, --check          すべて読んで確かめ、レポート以外のファイルは書きません\n"
     "      --summary        まとめを標準エラー出力に書きます（パイプへも）\n"
     "      --report FILE    実行で見つかったことを JSON 形式で FILE にも書き出します\n"
     "                       （置き換えるのは前に書いたレポートだけです）\n"
     "      --map            まとめの後に、各ディスクのセクタのマップを描きます\n"
     "      --strict         結果がそろわないときも終了ステータス 1 にします（下記）\n"
     "      --merge          イメージを同じディスクのダンプとみなし、各セクタを\n"
     "                       正常に読めたダンプから取ります\n"
     "      --write-image FILE  マージしたディスクを FILE にも書き出します（--merge を含む）\n"
     "      --checksums      すべてのファイル、イメージ、ディスクのサイズ、CRC32、\n"
     "                       MD5、SHA-1、SHA-256 を表示します\n"
     "      --verify LIST    ファイル、イメージ、ディスクを正しいダンプのリストと\n"
     "                       照合します。リストは Logiqx か ClrMamePro の DAT、\n"
     "                       または md5sum、sha1sum、sha256sum のリストです\n"
     "                       （8 回まで指定可）\n"
     "      --write-dat FILE 実行の Logiqx DAT を FILE にも書き出します\n"
     "  {1}  このヘルプを表示して終了します\n"
     "      --version        バージョンを表示して終了します\n"
     "      --               オプションの終わりです（後の引数はすべてイメージです）\n"
     "\n"
     "名前が「-」で始まるイメージは {2}-name のように指定します（例: {2}--help）。\n"
     "終了ステータス: コマンドラインの誤り、開けないイメージ、まったく読めない\n"
     "MUS ブロック、書き出せないファイルのどれかがあれば 1、それ以外は 0 です。\n"
     "不完全なファイルがあるときも 0 です（どのファイルかはまとめに示します）。\n"
     "--strict を付けると、すべてのイメージが D88 イメージで、24 個のファイルが\n"
     "すべて完全に書き出され、不良または削除の印が付いたセクタを含まないとき\n"
     "以外は、これも 1 になります。\n"
     "--verify のリストが読めないときも 1 です。--strict を付けると、リストと\n"
     "違うファイルや、不良と分かっているダンプと一致するものがあるときも 1 です。\n"},
    // An image that does not open, for a person: the path and the reason. A
    // pipe gets the fixed line instead.
    {Id::CannotOpen, "CannotOpen", 2, 0, nullptr, "error: cannot open {1}: {2}\n",
     "エラー: {1} を開けません: {2}\n", Reader::Person, Id::LineOpenFailed},
    // A pipe is read in order only, and the image is read by position.
    {Id::CannotOpenPipe, "CannotOpenPipe", 1, 0, nullptr,
     "error: cannot open {1}: it is a pipe; the image must be a file\n",
     "エラー: {1} を開けません: パイプです（イメージはファイルで指定します）\n", Reader::Person,
     Id::LineOpenFailed},
    // The output files' failures as a person at a terminal reads them; a
    // pipe gets the English forms.
    {Id::CannotCreate, "CannotCreate", 2, 0, nullptr, "error: cannot create {1}: {2}\n",
     "エラー: {1} を作成できません: {2}\n", Reader::FixedInEnglish},
    {Id::CannotReplace, "CannotReplace", 2, 0, nullptr, "error: cannot replace {1}: {2}\n",
     "エラー: {1} を置き換えられません: {2}\n", Reader::FixedInEnglish},
    {Id::CannotWrite, "CannotWrite", 2, 0, nullptr, "error: cannot write {1}: {2}\n",
     "エラー: {1} に書き込めません: {2}\n", Reader::FixedInEnglish},
    {Id::IsImage, "IsImage", 1, 0, nullptr, "error: not writing {1}: it is the image being read\n",
     "エラー: {1} は読み込み中のイメージなので、書き出しません\n", Reader::FixedInEnglish},
    {Id::ReportTooLarge, "ReportTooLarge", 1, 0, nullptr,
     "error: cannot write {1}: the report is too large\n",
     "エラー: {1} に書き込めません: レポートが大きすぎます\n", Reader::FixedInEnglish},
    // A report is refused before the run, so that nothing else changes.
    {Id::ReportNotReport, "ReportNotReport", 1, 0, nullptr,
     "error: not writing the report over {1}: it is not a quombel-extract report\n",
     "エラー: {1} は quombel-extract のレポートではないため、レポートで上書きしません\n",
     Reader::FixedInEnglish},
    {Id::ReportIsDirectory, "ReportIsDirectory", 1, 0, nullptr,
     "error: not writing the report over {1}: it is a directory\n",
     "エラー: {1} はディレクトリなので、レポートを書き出しません\n", Reader::FixedInEnglish},
    {Id::ReportIsLink, "ReportIsLink", 1, 0, nullptr,
     "error: not writing the report over {1}: it is a symbolic link\n",
     "エラー: {1} はシンボリックリンクなので、レポートで上書きしません\n", Reader::FixedInEnglish},
    {Id::ReportUnreadable, "ReportUnreadable", 2, 0, nullptr,
     "error: not writing the report over {1}: cannot read it: {2}\n",
     "エラー: {1} を読めないため、レポートで上書きしません: {2}\n", Reader::FixedInEnglish},
    {Id::FolderNotMade, "FolderNotMade", 2, 0, nullptr, "error: cannot make the folder {1}: {2}\n",
     "エラー: フォルダ {1} を作れません: {2}\n", Reader::FixedInEnglish},
    // At a terminal, said once before the run instead of for every file.
    {Id::FolderNotWritable, "FolderNotWritable", 2, 0, nullptr,
     "error: cannot write into the folder {1}: {2}; nothing written\n",
     "エラー: フォルダ {1} に書き込めないので、何も書き出しません: {2}\n", Reader::Person},
    // What was wrong with the arguments, on the line before the usage.
    {Id::NoImage, "NoImage", 0, 0, nullptr, "error: no image given\n",
     "エラー: イメージが指定されていません\n", Reader::FixedInEnglish},
    {Id::UnknownOption, "UnknownOption", 1, 0, nullptr, "error: unknown option {1}\n",
     "エラー: {1} というオプションはありません\n", Reader::FixedInEnglish},
    {Id::MissingArgument, "MissingArgument", 1, 0, nullptr, "error: {1} needs a file name\n",
     "エラー: {1} にはファイル名が必要です\n", Reader::FixedInEnglish},
    {Id::MissingFolder, "MissingFolder", 1, 0, nullptr, "error: {1} needs a folder name\n",
     "エラー: {1} にはフォルダ名が必要です\n", Reader::FixedInEnglish},
    {Id::RepeatedOption, "RepeatedOption", 1, 0, nullptr, "error: {1} may be given only once\n",
     "エラー: {1} は 1 回しか指定できません\n", Reader::FixedInEnglish},
    {Id::AloneOnly, "AloneOnly", 1, 0, nullptr,
     "error: {1} is given alone, without other arguments\n",
     "エラー: {1} はほかの引数を付けずに指定します\n", Reader::FixedInEnglish},
    {Id::NoValueTaken, "NoValueTaken", 1, 0, nullptr, "error: {1}: the option takes no value\n",
     "エラー: {1}: このオプションは値を取りません\n", Reader::FixedInEnglish},
    {Id::ReportToStandardOutput, "ReportToStandardOutput", 0, 0, nullptr,
     "error: --report needs a file name; standard output carries the messages\n",
     "エラー: --report にはファイル名が必要です（標準出力にはメッセージを書き出します）\n",
     Reader::FixedInEnglish},
    {Id::StandardInput, "StandardInput", 0, 0, nullptr,
     "error: an image is read from a file, not from standard input (-)\n",
     "エラー: イメージはファイルから読み込みます。標準入力（-）からは読み込みません\n",
     Reader::FixedInEnglish},
    {Id::TooManyImages, "TooManyImages", 1, 0, nullptr,
     "error: at most {1} images are read in one run\n",
     "エラー: 1 回に読み込めるイメージは {1} 個までです\n", Reader::FixedInEnglish},
    {Id::TooManyLists, "TooManyLists", 1, 0, nullptr,
     "error: at most {1} lists are read in one run\n",
     "エラー: 1 回に読み込めるリストは {1} 個までです\n", Reader::FixedInEnglish},
    // A person's usage line names the program as they would type it.
    {Id::UsageLine, "UsageLine", 1, 0, nullptr, "Usage: {1} [OPTION]... IMAGE...\n",
     "使い方: {1} [オプション]... イメージ...\n", Reader::Person, Id::LineUsage},
    {Id::UsageHint, "UsageHint", 1, 0, nullptr, "'{1} --help' lists the options.\n",
     "オプションの一覧は「{1} --help」で表示します。\n", Reader::Person},
    // The fixed lines that stand for no text of a person's, or for one that
    // reads otherwise. The usage line names the program by the path it was
    // started by; {1} the version.
    {Id::LineUsage, "LineUsage", 1, 0, nullptr, "Usage: {1} [d88file]\n", "Usage: {1} [d88file]\n",
     Reader::Fixed},
    {Id::LineVersion, "LineVersion", 1, 0, nullptr, "quombel-extract {1}\n",
     "quombel-extract {1}\n", Reader::Fixed},
    {Id::LineOpenFailed, "LineOpenFailed", 0, 0, nullptr, "ファイルをオープンできません.\n",
     "ファイルをオープンできません.\n", Reader::Fixed},
    {Id::LineMasterDisk, "LineMasterDisk", 0, 0, nullptr, "DISK 1 (MASTER DISK) を認識しました.\n",
     "DISK 1 (MASTER DISK) を認識しました.\n", Reader::Fixed},
    {Id::LineDataDisk, "LineDataDisk", 0, 0, nullptr, "DISK 2 (DATA DISK) を認識しました.\n",
     "DISK 2 (DATA DISK) を認識しました.\n", Reader::Fixed},
    {Id::LineUserDisk, "LineUserDisk", 0, 0, nullptr, "USER DISK を認識しました.\n",
     "USER DISK を認識しました.\n", Reader::Fixed},
    {Id::LineCutting, "LineCutting", 1, 0, nullptr, "cutting ... {1}\n", "cutting ... {1}\n",
     Reader::Fixed},
    // A console window of its own, as from a file manager: what the program
    // is for when it was given no image, where the files go, and the wait
    // before the window closes.
    {Id::OwnConsoleHelp, "OwnConsoleHelp", 0, 0, nullptr,
     "quombel-extract reads D88 floppy disk images of the title's disks and\n"
     "writes the program file PROG and the music files MUS01 to MUS23.\n"
     "\n"
     "To use it, drop an image file onto quombel-extract.exe in Explorer: the\n"
     "master disk and the data disk may be in one file or in two, dropped\n"
     "together. The files go into a new folder beside the first image, named\n"
     "after it (Title.d88: a folder Title).\n"
     "\n"
     "In a Command Prompt, give the images; the files go into the current\n"
     "folder, or into the folder that -d names:\n"
     "\n"
     "    quombel-extract.exe -d C:\\out C:\\path\\to\\disks.d88\n"
     "\n"
     "quombel-extract.exe /? lists every option.\n",
     "quombel-extract は、このタイトルのディスクの D88 形式フロッピーディスク\n"
     "イメージを読み込み、プログラムファイル PROG と音楽ファイル MUS01 から\n"
     "MUS23 を書き出します。\n"
     "\n"
     "使い方: エクスプローラーでイメージファイルを quombel-extract.exe に\n"
     "ドロップします。マスターディスクとデータディスクは 1 つのファイルでも、\n"
     "2 つのファイルでもかまいません（2 つのときはまとめてドロップします）。\n"
     "ファイルは、最初のイメージと同じ場所に作る新しいフォルダーに書き出します。\n"
     "フォルダーの名前はイメージの名前から付けます（Title.d88 なら Title）。\n"
     "\n"
     "コマンドプロンプトでは、イメージを指定します。ファイルはカレント\n"
     "フォルダーに、または -d で指定したフォルダーに書き出します:\n"
     "\n"
     "    quombel-extract.exe -d C:\\out C:\\path\\to\\disks.d88\n"
     "\n"
     "quombel-extract.exe /? で、すべてのオプションを表示します。\n"},
    {Id::OwnConsoleFolder, "OwnConsoleFolder", 1, 0, nullptr, "The files go to {1}\n",
     "書き出し先: {1}\n"},
    {Id::OwnConsoleFilesAt, "OwnConsoleFilesAt", 1, 0, nullptr, "The files are in {1}\n",
     "書き出したファイルは {1} にあります\n"},
    // A run that wrote nothing leaves no folder behind.
    {Id::OwnConsoleNothingWritten, "OwnConsoleNothingWritten", 0, 0, nullptr,
     "No file was written.\n", "ファイルは何も書き出していません。\n"},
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
    // The summary that ends a run at a terminal, one line at a time; its lines'
    // parts are the texts below.
    {Id::SummaryLine, "SummaryLine", 1, 0, nullptr, "summary: {1}\n", "まとめ: {1}\n"},
    // Lists: of files, of disks, of counts. Three or more MUS numbers in a row
    // are a range; the verdict joins the last item with ListLast.
    {Id::ListSeparator, "ListSeparator", 0, 0, nullptr, ", ", "、"},
    {Id::ListLast, "ListLast", 0, 0, nullptr, " and ", " と "},
    {Id::FileRange, "FileRange", 2, 0, nullptr, "{1} to {2}", "{1}～{2}"},
    // Between the groups of files by the disk they came from.
    {Id::GroupSeparator, "GroupSeparator", 0, 0, nullptr, "; ", "、"},
    // Between the verdict's parts.
    {Id::PartSeparator, "PartSeparator", 0, 0, nullptr, "; ", "。"},
    // A disk by its number in the run, and with several images, its image and
    // its place there.
    {Id::DiskName, "DiskName", 1, 0, nullptr, "disk {1}", "ディスク {1}"},
    {Id::DiskInImage, "DiskInImage", 3, 0, nullptr, "disk {1} ({2}, its disk {3})",
     "ディスク {1}（{2} の {3} 枚目）"},
    // The two runs of sectors that hold the MUS files, as the summary names them.
    {Id::BlockMaster, "BlockMaster", 0, 0, nullptr, "master MUS block", "マスターの MUS ブロック"},
    {Id::BlockData, "BlockData", 0, 0, nullptr, "data MUS block", "データの MUS ブロック"},
    // A sector by its track and ID, the numbers as the image holds them.
    {Id::SectorAt, "SectorAt", 5, 0, nullptr, "track {1}, C {2}, H {3}, R {4}, N {5}",
     "トラック {1}, C {2}, H {3}, R {4}, N {5}"},
    {Id::SectorAtOn, "SectorAtOn", 6, 0, nullptr, "track {1}, C {2}, H {3}, R {4}, N {5} of {6}",
     "{6} のトラック {1}, C {2}, H {3}, R {4}, N {5}"},
    // Where and why a read stopped short; {1} is the sector's place.
    {Id::EndMissing, "EndMissing", 1, 0, nullptr, "sector {1} is missing",
     "{1} のセクタがありません"},
    // No record has the sector's ID, but one with its R and N and another C
    // or H is where it would be: a changed ID rather than a lost sector.
    {Id::EndOtherId, "EndOtherId", 3, 0, nullptr,
     "sector {1} is not there: a record with C {2}, H {3} is in its place",
     "{1} のセクタがありません。その位置には C {2}, H {3} のレコードがあります"},
    {Id::EndShort, "EndShort", 1, 0, nullptr, "sector {1} is short",
     "{1} のセクタのデータが足りません"},
    {Id::EndUnreadable, "EndUnreadable", 2, 0, nullptr, "sector {1} could not be read: {2}",
     "{1} のセクタを読めませんでした: {2}"},
    // A read that stopped at a sector it read whole.
    {Id::EndAt, "EndAt", 1, 0, nullptr, "sector {1}", "{1} のセクタ"},
    // The summary's lines.
    {Id::NoTitleDiskRead, "NoTitleDiskRead", 1, 1,
     "the image holds no disk of the title ({1} disk read); nothing written",
     "the image holds no disk of the title ({1} disks read); nothing written",
     "イメージにタイトルのディスクがありません（ディスク {1} "
     "枚を読みました）。何も書き出していません"},
    // The same when the image holds no disk at all.
    {Id::NoDiskRead, "NoDiskRead", 0, 0, nullptr, "the image holds no disk; nothing written",
     "イメージにディスクが 1 枚もありません。何も書き出していません"},
    {Id::ImageNotOpenedNotRead, "ImageNotOpenedNotRead", 1, 0, nullptr,
     "{1}: not read, it could not be opened", "{1}: 開けなかったので読んでいません"},
    {Id::ImageStoppedNotRead, "ImageStoppedNotRead", 1, 0, nullptr,
     "{1}: not read, the run had stopped", "{1}: 実行が止まっていたので読んでいません"},
    {Id::DisksRead, "DisksRead", 1, 1, "{1} disk read", "{1} disks read",
     "ディスク {1} 枚を読みました"},
    {Id::DisksReadOf, "DisksReadOf", 2, 0, nullptr, "{1} of {2} disks read",
     "ディスク {2} 枚のうち {1} 枚を読みました"},
    {Id::DisksReadFromImages, "DisksReadFromImages", 2, 1, "{1} disk read from {2} images",
     "{1} disks read from {2} images", "{2} 個のイメージからディスク {1} 枚を読みました"},
    {Id::DisksReadOfFromImages, "DisksReadOfFromImages", 3, 0, nullptr,
     "{1} of {2} disks read from {3} images",
     "{3} 個のイメージのディスク {2} 枚のうち {1} 枚を読みました"},
    // The same when some images did not open: {2} of {3} opened.
    {Id::DisksReadFromSomeImages, "DisksReadFromSomeImages", 3, 1,
     "{1} disk read from {2} of {3} images", "{1} disks read from {2} of {3} images",
     "{3} 個のイメージのうち {2} 個からディスク {1} 枚を読みました"},
    {Id::DisksReadOfFromSomeImages, "DisksReadOfFromSomeImages", 4, 0, nullptr,
     "{1} of {2} disks read from {3} of {4} images",
     "{4} 個のイメージのうち {3} 個のディスク {2} 枚のうち {1} 枚を読みました"},
    {Id::DisksLine, "DisksLine", 2, 0, nullptr, "{1}: {2}", "{1}: {2}"},
    {Id::DisksLineOthers, "DisksLineOthers", 3, 3, "{1}: {2}; {3} other not of the title",
     "{1}: {2}; {3} others not of the title",
     "{1}: {2}。ほかの {3} 枚はタイトルのディスクではありません"},
    {Id::DiskMaster, "DiskMaster", 1, 0, nullptr, "{1} master", "{1} はマスター"},
    {Id::DiskData, "DiskData", 1, 0, nullptr, "{1} data", "{1} はデータ"},
    {Id::DiskUser, "DiskUser", 1, 0, nullptr, "{1} user", "{1} はユーザー"},
    {Id::DiskMasterNotExtracted, "DiskMasterNotExtracted", 1, 0, nullptr,
     "{1} master (not extracted)", "{1} はマスター（取り出していません）"},
    {Id::DiskDataNotExtracted, "DiskDataNotExtracted", 1, 0, nullptr, "{1} data (not extracted)",
     "{1} はデータ（取り出していません）"},
    {Id::DiskUserNotExtracted, "DiskUserNotExtracted", 1, 0, nullptr, "{1} user (not extracted)",
     "{1} はユーザー（取り出していません）"},
    {Id::StoppedAt, "StoppedAt", 3, 0, nullptr, "stopped at {1}: the {2} could not be read: {3}",
     "{1} で止まりました: {2}を読めませんでした: {3}"},
    {Id::FilesWritten, "FilesWritten", 1, 1, "{1} file written", "{1} files written",
     "{1} 個のファイルを書き出しました"},
    {Id::FilesWrittenFrom, "FilesWrittenFrom", 2, 1, "{1} file written: {2}",
     "{1} files written: {2}", "{1} 個のファイルを書き出しました: {2}"},
    // --check: the same files, read and judged but not written.
    {Id::FilesChecked, "FilesChecked", 1, 1, "{1} file checked, none written",
     "{1} files checked, none written", "{1} 個のファイルを確かめました（書き出していません）"},
    {Id::FilesCheckedFrom, "FilesCheckedFrom", 2, 1, "{1} file checked, none written: {2}",
     "{1} files checked, none written: {2}",
     "{1} 個のファイルを確かめました（書き出していません）: {2}"},
    {Id::FilesFrom, "FilesFrom", 2, 0, nullptr, "{1} from {2}", "{1} は{2} から"},
    {Id::NotWrittenSeeError, "NotWrittenSeeError", 1, 0, nullptr,
     "{1}: not written, see the error above", "{1}: 書き出していません（上のエラーを参照）"},
    {Id::NotWrittenFirstSector, "NotWrittenFirstSector", 3, 0, nullptr,
     "{1}: not written, its first sector on {2} could not be read: {3}",
     "{1}: {2} にある最初のセクタを読めなかったので書き出していません: {3}"},
    {Id::NotWrittenBlock, "NotWrittenBlock", 2, 0, nullptr,
     "{1}: not written, the {2} could not be read", "{1}: {2}を読めなかったので書き出していません"},
    {Id::NotWrittenStoppedBeforeMaster, "NotWrittenStoppedBeforeMaster", 1, 0, nullptr,
     "{1}: not written, the run stopped before a master disk",
     "{1}: マスターディスクより前で実行が止まったので書き出していません"},
    {Id::NotWrittenStoppedBeforeData, "NotWrittenStoppedBeforeData", 1, 0, nullptr,
     "{1}: not written, the run stopped before a data or user disk",
     "{1}: データディスクかユーザーディスクより前で実行が止まったので書き出していません"},
    {Id::NotWrittenNoMaster, "NotWrittenNoMaster", 1, 0, nullptr,
     "{1}: not written, the image holds no master disk",
     "{1}: イメージにマスターディスクがないので書き出していません"},
    {Id::NotWrittenNoData, "NotWrittenNoData", 1, 0, nullptr,
     "{1}: not written, the image holds no data or user disk",
     "{1}: イメージにデータディスクもユーザーディスクもないので書き出していません"},
    {Id::BrokeOff, "BrokeOff", 5, 0, nullptr,
     "{1} from {2}: {3} of {4} bytes read; the run broke off where {5}",
     "{1}（{2}）: {4} バイト中 {3} バイトを読んだところで途切れました: {5}"},
    {Id::BrokeOffZeros, "BrokeOffZeros", 5, 0, nullptr,
     "{1} from {2}: {3} of {4} bytes read, the rest are zeros; the run broke off where {5}",
     "{1}（{2}）: {4} バイト中 {3} バイトを読んだところで途切れました（残りはゼロです）: {5}"},
    {Id::PartComplete, "PartComplete", 1, 0, nullptr, "  {1}: complete", "  {1}: 完全です"},
    {Id::PartRead, "PartRead", 3, 0, nullptr, "  {1}: {2} of {3} bytes read, the rest are zeros",
     "  {1}: {3} バイト中 {2} バイトを読みました（残りはゼロです）"},
    {Id::PartNothing, "PartNothing", 1, 0, nullptr, "  {1}: nothing read, all zeros",
     "  {1}: 何も読めませんでした（すべてゼロです）"},
    {Id::MarkedBad, "MarkedBad", 5, 0, nullptr,
     "{1}: sector {2} of {3} is marked bad (status 0x{4}, {5})",
     "{1}: {3} の{2} のセクタに不良の印があります（ステータス 0x{4}、{5}）"},
    {Id::MarkedDeleted, "MarkedDeleted", 3, 0, nullptr, "{1}: sector {2} of {3} is marked deleted",
     "{1}: {3} の{2} のセクタに削除の印があります"},
    {Id::MarkedBadAndDeleted, "MarkedBadAndDeleted", 5, 0, nullptr,
     "{1}: sector {2} of {3} is marked bad (status 0x{4}, {5}) and deleted",
     "{1}: {3} の{2} のセクタに不良（ステータス 0x{4}、{5}）と削除の印があります"},
    {Id::Marked, "Marked", 3, 0, nullptr, "{1}: sector {2} of {3} is marked",
     "{1}: {3} の{2} のセクタに印があります"},
    {Id::MarksNotListed, "MarksNotListed", 1, 1, "{1} more marked sector not listed",
     "{1} more marked sectors not listed",
     "印の付いたセクタがほかに {1} 個ありますが、ここには挙げていません"},
    // A later master disk gave files already written: {1} the files, {2} the
    // disk whose copies stay (or were replaced), {3} the later disk; the
    // fourth argument, the number of files, only chooses the English form.
    {Id::KeptLaterIncomplete, "KeptLaterIncomplete", 3, 4,
     "{1} from {2} kept: {3}'s copy is incomplete",
     "{1} from {2} kept: {3}'s copies are incomplete",
     "{1} は{2} のものを残しました（{3} のものは不完全です）"},
    {Id::KeptLaterMarked, "KeptLaterMarked", 3, 4,
     "{1} from {2} kept: {3}'s copy holds more sectors marked bad or deleted",
     "{1} from {2} kept: {3}'s copies hold more sectors marked bad or deleted",
     "{1} は{2} のものを残しました（{3} のものは不良または削除の印が付いたセクタが多いです）"},
    {Id::KeptLaterUnreadable, "KeptLaterUnreadable", 3, 4,
     "{1} from {2} kept: {3}'s copy could not be read",
     "{1} from {2} kept: {3}'s copies could not be read",
     "{1} は{2} のものを残しました（{3} のものは読めませんでした）"},
    {Id::ReplacedDiffering, "ReplacedDiffering", 3, 4,
     "{1} from {3} replaced {2}'s copy, which differs",
     "{1} from {3} replaced {2}'s copies, which differ",
     "{1} は{2} のものと内容が異なり、{3} のもので置き換えました"},
    {Id::CopyNotesNotListed, "CopyNotesNotListed", 1, 1,
     "{1} more file weighed against an earlier copy, not listed",
     "{1} more files weighed against earlier copies, not listed",
     "以前のものと比べたファイルがほかに {1} 個ありますが、ここには挙げていません"},
    // --merge: what a run of several dumps says of them. {1} a dump's path
    // and {2} its disk's place there; sectors as SectorAt has them.
    {Id::MergeNotAllOpened, "MergeNotAllOpened", 0, 0, nullptr,
     "error: nothing merged: a dump could not be opened\n",
     "エラー: 開けないダンプがあるため、何もマージしません\n"},
    {Id::MergeNoTitleDisk, "MergeNoTitleDisk", 0, 0, nullptr,
     "error: no dump holds a disk of the title; nothing merged\n",
     "エラー: このタイトルのディスクを含むダンプがないため、何もマージしません\n"},
    {Id::MergeLeftNotD88, "MergeLeftNotD88", 1, 0, nullptr,
     "note: {1} is not a D88 image; not merged\n",
     "注意: {1} は D88 イメージではないため、マージしません\n"},
    {Id::MergeLeftNoLabel, "MergeLeftNoLabel", 2, 0, nullptr,
     "note: {1}, its disk {2}: no label of the title; not merged\n",
     "注意: {1} の {2} 枚目: このタイトルのラベルがないため、マージしません\n"},
    {Id::MergeLeftMedia, "MergeLeftMedia", 3, 0, nullptr,
     "note: {1}, its disk {2}: a {3} of another media type than the first one; not merged\n",
     "注意: {1} の {2} 枚目: 最初の{3}とメディアの種類が異なるため、マージしません\n"},
    {Id::MergeLeftDensity, "MergeLeftDensity", 3, 0, nullptr,
     "note: {1}, its disk {2}: a {3} recorded at another density than the first one; not merged\n",
     "注意: {1} の {2} 枚目: 最初の{3}と記録密度が異なるため、マージしません\n"},
    {Id::MergeLeftTooMany, "MergeLeftTooMany", 4, 0, nullptr,
     "note: {1}, its disk {2}: more than {4} copies of the {3}; not merged\n",
     "注意: {1} の {2} 枚目: {3}の写しが {4} 個を超えるため、マージしません\n"},
    {Id::MergeLeftTooLarge, "MergeLeftTooLarge", 2, 0, nullptr,
     "note: {1}, its disk {2}: too large to merge; not merged\n",
     "注意: {1} の {2} 枚目: 大きすぎるため、マージしません\n"},
    {Id::MergeLeftBadLayout, "MergeLeftBadLayout", 2, 0, nullptr,
     "note: {1}, its disk {2}: its size field cannot hold its header; not merged\n",
     "注意: {1} の {2} 枚目: サイズ欄がヘッダーより小さいため、マージしません\n"},
    {Id::MergeConflict, "MergeConflict", 4, 0, nullptr,
     "warning: {1}, sector {2}: its good copies differ ({3} against {4}); {3}'s copy used\n",
     "警告: {1}、セクタ {2}: 正常な写しの内容が異なります（{3} と {4}）。{3} のものを使いました\n"},
    {Id::MergeUnresolved, "MergeUnresolved", 4, 0, nullptr,
     "warning: {1}, sector {2}: no dump holds it good; {3}'s copy used, which is {4}\n",
     "警告: {1}、セクタ {2}: 正常な写しがありません。{3} のもの（{4}）を使いました\n"},
    {Id::MergeUnresolvedNone, "MergeUnresolvedNone", 2, 0, nullptr,
     "warning: {1}, sector {2}: no dump holds it; it stays missing\n",
     "警告: {1}、セクタ {2}: どのダンプにもありません。欠けたままです\n"},
    {Id::MergeDisks, "MergeDisks", 2, 1, "merged {1} dump: {2}", "merged {1} dumps: {2}",
     "{1} 個のダンプをマージしました: {2}"},
    {Id::MergeDiskFrom, "MergeDiskFrom", 2, 2, "{1} from {2} copy", "{1} from {2} copies",
     "{1} は {2} 個の写しから"},
    {Id::MergeSectors, "MergeSectors", 5, 0, nullptr,
     "{1} sectors: {2} taken, {3} repaired, {4} in conflict, {5} with no good copy",
     "セクタ {1} 個: そのまま {2} 個、修復 {3} 個、不一致 {4} 個、正常な写しなし {5} 個"},
    {Id::MergeSectorsUsed, "MergeSectorsUsed", 1, 0, nullptr, "sectors used from each dump: {1}",
     "各ダンプから使ったセクタ: {1}"},
    {Id::MergeDumpCount, "MergeDumpCount", 2, 0, nullptr, "{1} {2}", "{1} {2} 個"},
    {Id::MergeRepaired, "MergeRepaired", 4, 0, nullptr,
     "repaired: {1}, sector {2} from {3}; the first copy is {4}",
     "修復: {1}、セクタ {2} を {3} から取りました（最初の写しは{4}）"},
    {Id::MergeRepairedNotListed, "MergeRepairedNotListed", 1, 1,
     "{1} more repaired sector not listed", "{1} more repaired sectors not listed",
     "修復したセクタがほかに {1} 個ありますが、ここには挙げていません"},
    {Id::MergeDumpAgain, "MergeDumpAgain", 1, 0, nullptr, "to dump again: {1}",
     "ダンプし直すもの: {1}"},
    {Id::MergeDumpAgainTracks, "MergeDumpAgainTracks", 2, 3, "{1} track {2}", "{1} tracks {2}",
     "{1} のトラック {2}"},
    {Id::MergeAllGood, "MergeAllGood", 0, 0, nullptr, "every sector has a good copy",
     "すべてのセクタに正常な写しがあります"},
    {Id::MergeImageWritten, "MergeImageWritten", 1, 0, nullptr, "merged image written to {1}",
     "マージしたイメージを {1} に書き出しました"},
    {Id::MergeVerdictUnresolved, "MergeVerdictUnresolved", 1, 1,
     "{1} sector has no good copy in any dump", "{1} sectors have no good copy in any dump",
     "正常な写しがどのダンプにもないセクタが {1} 個あります"},
    {Id::MergeVerdictConflicts, "MergeVerdictConflicts", 1, 1, "{1} sector's good copies differ",
     "{1} sectors' good copies differ", "正常な写しの内容が異なるセクタが {1} 個あります"},
    {Id::MergeVerdictLeft, "MergeVerdictLeft", 1, 1, "{1} dump or disk was not merged",
     "{1} dumps or disks were not merged", "マージしなかったダンプまたはディスクが {1} 個あります"},
    {Id::MergeDiskKind, "MergeDiskKind", 2, 0, nullptr, "{1} ({2})", "{1}（{2}）"},
    {Id::MergeKindMaster, "MergeKindMaster", 0, 0, nullptr, "master disk", "マスターディスク"},
    {Id::MergeKindData, "MergeKindData", 0, 0, nullptr, "data disk", "データディスク"},
    {Id::MergeKindUser, "MergeKindUser", 0, 0, nullptr, "user disk", "ユーザーディスク"},
    {Id::MergeNumber, "MergeNumber", 1, 0, nullptr, "{1}", "{1}"},
    // Under a merged disk's map: where its sectors came from.
    {Id::MapSources, "MapSources", 1, 0, nullptr,
     "  from dump (1 to {1} as given; ! good copies differ, ? no good copy):",
     "  取ったダンプ（指定順に 1～{1}。! は正常な写しの不一致、? は正常な写しなし）:"},
    // The verdict, the summary's first line: whether the run got everything,
    // and if not, its parts in turn.
    {Id::AllComplete, "AllComplete", 1, 0, nullptr, "all {1} files are complete",
     "{1} 個のファイルはすべて完全です"},
    {Id::AllCompleteBut, "AllCompleteBut", 2, 0, nullptr, "all {1} files are complete, but {2}",
     "{1} 個のファイルはすべて完全ですが、{2}"},
    {Id::ImageNotReached, "ImageNotReached", 1, 0, nullptr, "{1} was not read, the run had stopped",
     "実行が止まっていたので {1} は読んでいません"},
    {Id::ImageNotOpened, "ImageNotOpened", 2, 0, nullptr, "{1} could not be opened: {2}",
     "{1} を開けませんでした: {2}"},
    {Id::ImageNotD88Named, "ImageNotD88Named", 1, 0, nullptr, "{1} is not a D88 image",
     "{1} は D88 イメージではありません"},
    {Id::ImageNotD88, "ImageNotD88", 0, 0, nullptr, "the image is not a D88 image",
     "イメージは D88 イメージではありません"},
    {Id::DiskCutShort, "DiskCutShort", 2, 2, "{1} is cut short by {2} byte",
     "{1} is cut short by {2} bytes", "{1} は末尾の {2} バイトが欠けています"},
    // {5}, the number of files, chooses the English verb; a byte in all takes
    // the next text.
    {Id::Incomplete, "Incomplete", 4, 5, "{1} is incomplete: {2} of {3} bytes missing ({4})",
     "{1} are incomplete: {2} of {3} bytes missing ({4})",
     "{1} が不完全です: {3} バイト中 {2} バイトが欠けています（{4}）"},
    {Id::IncompleteOfOneByte, "IncompleteOfOneByte", 4, 5,
     "{1} is incomplete: {2} of {3} byte missing ({4})",
     "{1} are incomplete: {2} of {3} byte missing ({4})",
     "{1} が不完全です: {3} バイト中 {2} バイトが欠けています（{4}）"},
    {Id::NotWrittenPart, "NotWrittenPart", 2, 3, "{1} was not written: {2}",
     "{1} were not written: {2}", "{1} は書き出していません: {2}"},
    {Id::NotWrittenPartAt, "NotWrittenPartAt", 3, 4, "{1} was not written: {2} ({3})",
     "{1} were not written: {2} ({3})", "{1} は書き出していません: {2}（{3}）"},
    {Id::MarkedOne, "MarkedOne", 3, 4, "{1} holds a sector marked {2} ({3})",
     "{1} hold a sector marked {2} ({3})", "{1} に{2}の印が付いたセクタがあります（{3}）"},
    {Id::MarkedMany, "MarkedMany", 3, 4, "{1} holds {2} sectors marked {3}",
     "{1} hold {2} sectors marked {3}", "{1} に{3}の印が付いたセクタが {2} 個あります"},
    // What a sector is marked, in the verdict and under a map.
    {Id::MarkBad, "MarkBad", 0, 0, nullptr, "bad", "不良"},
    {Id::MarkDeleted, "MarkDeleted", 0, 0, nullptr, "deleted", "削除"},
    {Id::MarkBadAndDeleted, "MarkBadAndDeleted", 0, 0, nullptr, "bad and deleted", "不良と削除"},
    {Id::MarkBadOrDeleted, "MarkBadOrDeleted", 0, 0, nullptr, "bad or deleted", "不良または削除"},
    {Id::MarksNotLookedAt, "MarksNotLookedAt", 1, 1, "{1} more marked sector not looked at",
     "{1} more marked sectors not looked at",
     "印の付いたセクタがほかに {1} 個ありますが、調べていません"},
    {Id::NothingNoImageOpened, "NothingNoImageOpened", 0, 0, nullptr,
     "no image could be opened; nothing written",
     "どのイメージも開けませんでした。何も書き出していません"},
    {Id::NothingImageNotOpened, "NothingImageNotOpened", 0, 0, nullptr,
     "the image could not be opened; nothing written",
     "イメージを開けませんでした。何も書き出していません"},
    {Id::NothingEmpty, "NothingEmpty", 0, 0, nullptr, "the image is empty; nothing written",
     "イメージが空です。何も書き出していません"},
    {Id::NothingNotD88, "NothingNotD88", 0, 0, nullptr,
     "the image is not a D88 image; nothing written",
     "イメージは D88 イメージではありません。何も書き出していません"},
    {Id::NothingNoD88, "NothingNoD88", 0, 0, nullptr, "no image is a D88 image; nothing written",
     "D88 イメージがひとつもありません。何も書き出していません"},
    {Id::NothingNoTitleDisk, "NothingNoTitleDisk", 1, 1,
     "no disk of the title ({1} disk read); nothing written",
     "no disk of the title ({1} disks read); nothing written",
     "タイトルのディスクがありません（ディスク {1} 枚を読みました）。何も書き出していません"},
    // Why a file is not written or not complete, in the verdict.
    {Id::WhyBlock, "WhyBlock", 1, 0, nullptr, "the {1} could not be read", "{1}を読めませんでした"},
    {Id::WhyStoppedBeforeMaster, "WhyStoppedBeforeMaster", 0, 0, nullptr,
     "the run stopped before a master disk", "マスターディスクより前で実行が止まりました"},
    {Id::WhyStoppedBeforeData, "WhyStoppedBeforeData", 0, 0, nullptr,
     "the run stopped before a data or user disk",
     "データディスクかユーザーディスクより前で実行が止まりました"},
    {Id::WhyNoMaster, "WhyNoMaster", 0, 0, nullptr, "the image holds no master disk",
     "イメージにマスターディスクがありません"},
    {Id::WhyNoData, "WhyNoData", 0, 0, nullptr, "the image holds no data or user disk",
     "イメージにデータディスクもユーザーディスクもありません"},
    {Id::WhyFirstSector, "WhyFirstSector", 1, 0, nullptr, "its first sector could not be read: {1}",
     "最初のセクタを読めませんでした: {1}"},
    {Id::WhyCannotCreate, "WhyCannotCreate", 1, 0, nullptr, "cannot create: {1}",
     "作成できません: {1}"},
    {Id::WhyCannotWrite, "WhyCannotWrite", 1, 0, nullptr, "cannot write: {1}",
     "書き込めません: {1}"},
    {Id::WhyCannotReplace, "WhyCannotReplace", 1, 0, nullptr, "cannot replace: {1}",
     "置き換えられません: {1}"},
    {Id::WhyIsImage, "WhyIsImage", 0, 0, nullptr, "it is the image being read",
     "読み込み中のイメージです"},
    {Id::WhyNothingRead, "WhyNothingRead", 0, 0, nullptr, "nothing read, all zeros",
     "何も読めませんでした（すべてゼロです）"},
    {Id::WhyOnlyPart, "WhyOnlyPart", 2, 0, nullptr,
     "only {1} of {2} bytes read, the rest are zeros",
     "{2} バイト中 {1} バイトしか読めませんでした（残りはゼロです）"},
    // No disk of a kind among those read, when an image had more than the
    // 64 that are read of it; the verdict says that too.
    {Id::WhyNoMasterInFirst64, "WhyNoMasterInFirst64", 0, 0, nullptr,
     "no master disk is among the disks read", "読んだディスクにマスターディスクがありません"},
    {Id::WhyNoDataInFirst64, "WhyNoDataInFirst64", 0, 0, nullptr,
     "no data or user disk is among the disks read",
     "読んだディスクにデータディスクもユーザーディスクもありません"},
    {Id::NotWrittenNoMasterInFirst64, "NotWrittenNoMasterInFirst64", 1, 0, nullptr,
     "{1}: not written, no master disk is among the disks read",
     "{1}: 読んだディスクにマスターディスクがないので書き出していません"},
    {Id::NotWrittenNoDataInFirst64, "NotWrittenNoDataInFirst64", 1, 0, nullptr,
     "{1}: not written, no data or user disk is among the disks read",
     "{1}: 読んだディスクにデータディスクもユーザーディスクもないので書き出していません"},
    // More of the verdict's parts.
    {Id::DisksPastLimit, "DisksPastLimit", 1, 1, "{1} disk past the 64th is not read",
     "{1} disks past the 64th are not read", "65 枚目以降のディスク {1} 枚は読んでいません"},
    {Id::DisksPastLimitNamed, "DisksPastLimitNamed", 2, 2,
     "{2} disk past the 64th of {1} is not read", "{2} disks past the 64th of {1} are not read",
     "{1} の 65 枚目以降のディスク {2} 枚は読んでいません"},
    {Id::AllCompleteFromOthers, "AllCompleteFromOthers", 2, 0, nullptr,
     "{2}; all {1} files are complete from the other images",
     "{2}。{1} 個のファイルはほかのイメージからすべて完全に取り出しました"},
    {Id::EntryOutsideBlock, "EntryOutsideBlock", 5, 0, nullptr,
     "{1}: its directory entry (offset {2}, length {3}) lies outside the {4} of {5} bytes",
     "{1}: ディレクトリの項目（オフセット {2}、長さ {3}）が {5} バイトの{4}の外を指しています"},
    {Id::EntryEmpty, "EntryEmpty", 1, 2, "{1} has a directory entry of length 0",
     "{1} have directory entries of length 0", "{1} はディレクトリの項目の長さが 0 です"},
    {Id::DirectoryMarked, "DirectoryMarked", 4, 0, nullptr,
     "the directory of the {1}, which places {4}, is in a sector marked {2} ({3})",
     "{4} の場所を決める{1}のディレクトリが、{2}の印が付いたセクタにあります（{3}）"},
    {Id::BlockBrokeOffPastFiles, "BlockBrokeOffPastFiles", 4, 0, nullptr,
     "the {1} broke off past its files: {2} of {3} bytes read ({4})",
     "{1}がファイルの後で途切れています: {3} バイト中 {2} バイトを読みました（{4}）"},
    {Id::RunStoppedAt, "RunStoppedAt", 3, 0, nullptr,
     "the run stopped at {1}: the {2} could not be read ({3})",
     "{1} で実行が止まりました: {2}を読めませんでした（{3}）"},
    {Id::CopyUnreadable, "CopyUnreadable", 3, 0, nullptr,
     "PROG of {1} could not be read ({2}); PROG from {3} is kept",
     "{1} の PROG を読めませんでした（{2}）。{3} の PROG をそのまま使います"},
    {Id::CopyNotWritten, "CopyNotWritten", 4, 0, nullptr,
     "{1} of {2} was not written again: {3}; what {4} gave is kept",
     "{2} の {1} は書き出し直せませんでした: {3}。{4} のものをそのまま使います"},
    // What is wrong with an image or a disk, in the run report.
    {Id::ProblemNotD88, "ProblemNotD88", 0, 0, nullptr, "not a D88 image",
     "D88 イメージではありません"},
    {Id::ProblemSizeTooSmall, "ProblemSizeTooSmall", 2, 0, nullptr,
     "{1}: its size field ({2}) is too small for a disk header",
     "{1}: サイズ欄（{2}）がディスクヘッダより小さい値です"},
    {Id::ProblemTracksOutside, "ProblemTracksOutside", 2, 2,
     "{1}: {2} track entry lies outside the disk", "{1}: {2} track entries lie outside the disk",
     "{1}: トラック表の {2} 個の項目がディスクの外を指しています"},
    {Id::ProblemBytesAfter, "ProblemBytesAfter", 1, 1, "{1} byte after the last disk",
     "{1} bytes after the last disk", "最後のディスクの後に {1} バイトあります"},
    // A file that is no D88 image, by what it looks like instead.
    {Id::NothingLooksLike, "NothingLooksLike", 1, 0, nullptr,
     "the image is {1}, not a D88 image; nothing written",
     "イメージは{1}で、D88 イメージではありません。何も書き出していません"},
    {Id::ImageLooksLikeNamed, "ImageLooksLikeNamed", 2, 0, nullptr, "{1} is {2}, not a D88 image",
     "{1} は{2}で、D88 イメージではありません"},
    {Id::LooksZip, "LooksZip", 0, 0, nullptr, "a ZIP archive (unpack it first)",
     "ZIP アーカイブ（先に展開してください）"},
    {Id::LooksLzh, "LooksLzh", 0, 0, nullptr, "an LZH archive (unpack it first)",
     "LZH アーカイブ（先に展開してください）"},
    {Id::LooksGzip, "LooksGzip", 0, 0, nullptr, "gzip-compressed (decompress it first)",
     "gzip で圧縮されたファイル（先に展開してください）"},
    {Id::LooksSevenZip, "LooksSevenZip", 0, 0, nullptr, "a 7z archive (unpack it first)",
     "7z アーカイブ（先に展開してください）"},
    {Id::LooksRar, "LooksRar", 0, 0, nullptr, "a RAR archive (unpack it first)",
     "RAR アーカイブ（先に展開してください）"},
    {Id::LooksText, "LooksText", 0, 0, nullptr, "a text file", "テキストファイル"},
    {Id::LooksRawSectors, "LooksRawSectors", 0, 0, nullptr,
     "a plain dump of sectors without D88 headers (convert it to D88 first)",
     "D88 のヘッダがないセクタだけのダンプ（先に D88 に変換してください）"},
    // A label sector that nearly holds one of the labels; {2} is the kind.
    {Id::LabelNearMiss, "LabelNearMiss", 3, 3,
     "{1} looks like a damaged {2} disk: its label differs from the {2} label in {3} byte",
     "{1} looks like a damaged {2} disk: its label differs from the {2} label in {3} bytes",
     "{1} は壊れた{2}ディスクのようです: ラベルが{2}ディスクのラベルと {3} バイト違います"},
    // Files incomplete where the read broke off before sectors the image
    // holds: {5} of the missing bytes are not in the image, {6} are.
    {Id::LabelSectorMissing, "LabelSectorMissing", 2, 0, nullptr,
     "{1} has no label sector ({2}), so which disk of the title it is cannot be told",
     "{1} にはラベルのセクタ（{2}）がないので、タイトルのどのディスクか分かりません"},
    {Id::IncompleteGap, "IncompleteGap", 6, 7,
     "{1} is incomplete: {2} of {3} bytes missing ({4}); of those, {5} are absent from the image "
     "and {6} are there but were not reached after it",
     "{1} are incomplete: {2} of {3} bytes missing ({4}); of those, {5} are absent from the image "
     "and {6} are there but were not reached after it",
     "{1} が不完全です: {3} バイト中 {2} バイトが欠けています（{4}）。うち {5} "
     "バイトはイメージになく、{6} バイトはイメージにありますが、途切れた後なので読んでいません"},
    {Id::SectorRepeatedDiffer, "SectorRepeatedDiffer", 3, 0, nullptr,
     "{1}: sector {2} is recorded {3} times and the copies differ; the first was used",
     "{1}: {2} のセクタが {3} 回記録されていて、内容が違います。最初のものを使いました"},
    {Id::SectorRepeatedSame, "SectorRepeatedSame", 3, 0, nullptr,
     "{1}: sector {2} is recorded {3} times, the copies alike; the first was used",
     "{1}: {2} のセクタが {3} 回記録されています（内容は同じです）。最初のものを使いました"},
    {Id::SectorLong, "SectorLong", 4, 0, nullptr,
     "{1}: sector {2} holds {3} data bytes, more than the {4} its size code gives",
     "{1}: {2} のセクタのデータが {3} バイトあり、サイズコードの {4} バイトより長くなっています"},
    // Damage where no file lies, said after the verdict.
    {Id::DamageOutsideFiles, "DamageOutsideFiles", 4, 3,
     "the {1} of {2} has {3} sector marked {4} outside its files",
     "the {1} of {2} has {3} sectors marked {4} outside its files",
     "{2} の{1}のファイルの外に、{4}の印が付いたセクタが {3} 個あります"},
    {Id::LabelSectorMarked, "LabelSectorMarked", 3, 0, nullptr,
     "the label sector of {1} is marked {2} ({3})", "{1} のラベルセクタに{2}の印があります（{3}）"},
    // What a status byte that marks a sector bad says of it.
    {Id::StatusIdCrc, "StatusIdCrc", 0, 0, nullptr, "ID CRC error", "ID の CRC エラー"},
    {Id::StatusDataCrc, "StatusDataCrc", 0, 0, nullptr, "data CRC error", "データの CRC エラー"},
    {Id::StatusNoAddressMark, "StatusNoAddressMark", 0, 0, nullptr, "no address mark",
     "アドレスマークなし"},
    {Id::StatusNoDataMark, "StatusNoDataMark", 0, 0, nullptr, "no data mark", "データマークなし"},
    {Id::StatusOther, "StatusOther", 0, 0, nullptr, "a byte of no known meaning",
     "意味の決まっていない値"},
    // The map of a disk (--map): its heading, the counts under it, the legend.
    {Id::MapHeading, "MapHeading", 3, 0, nullptr, "map of {1}, {2}: cylinders 0 to {3}",
     "{1}（{2}）のマップ: シリンダ 0～{3}"},
    {Id::MapHeadingEmpty, "MapHeadingEmpty", 2, 0, nullptr, "map of {1}, {2}: no records",
     "{1}（{2}）のマップ: レコードがありません"},
    {Id::MapKindMaster, "MapKindMaster", 0, 0, nullptr, "master", "マスター"},
    {Id::MapKindData, "MapKindData", 0, 0, nullptr, "data", "データ"},
    {Id::MapKindDataNotExtracted, "MapKindDataNotExtracted", 0, 0, nullptr, "data, not extracted",
     "データ、取り出していません"},
    {Id::MapKindUser, "MapKindUser", 0, 0, nullptr, "user", "ユーザー"},
    {Id::MapKindUserNotExtracted, "MapKindUserNotExtracted", 0, 0, nullptr, "user, not extracted",
     "ユーザー、取り出していません"},
    {Id::MapKindOther, "MapKindOther", 0, 0, nullptr, "not of the title",
     "タイトルのディスクではありません"},
    {Id::MapRecords, "MapRecords", 3, 1, "  {1} record, {2} not used by the title ({3})",
     "  {1} records, {2} not used by the title ({3})",
     "  レコード {1} 個、うちタイトルが使わないもの {2} 個（{3}）"},
    {Id::MapUsed, "MapUsed", 1, 0, nullptr, "  used: {1}", "  使用: {1}"},
    {Id::MapCounted, "MapCounted", 3, 0, nullptr, "{1} {2} ({3})", "{2} {1} 個（{3}）"},
    {Id::MapNoProblems, "MapNoProblems", 0, 0, nullptr,
     "  none missing, marked bad or deleted, short, long or repeated",
     "  欠落、不良や削除の印、短いものや長いもの、重複した ID はありません"},
    {Id::MapProblems, "MapProblems", 1, 0, nullptr, "  {1}", "  {1}"},
    {Id::MapNotDrawn, "MapNotDrawn", 2, 1, "  {1} record not drawn where {2} is",
     "  {1} records not drawn where {2} is",
     "  描いていないレコードが {1} 個あります（{2} の位置）"},
    {Id::MapNotDrawnNotKept, "MapNotDrawnNotKept", 3, 1,
     "  {1} record not drawn where {2} is; {3} not kept in the run report",
     "  {1} records not drawn where {2} is; {3} not kept in the run report",
     "  描いていないレコードが {1} 個あります（{2} の位置）。うち {3} "
     "個は実行レポートに記録していません"},
    {Id::MapReadError, "MapReadError", 1, 0, nullptr,
     "  the image could not be read to the end: {1}", "  イメージを最後まで読めませんでした: {1}"},
    {Id::MapNotReached, "MapNotReached", 1, 0, nullptr, "  not reached after a gap: {1}",
     "  途中で途切れて読まれなかったもの: {1}"},
    // What each character of a map stands for.
    {Id::WordMissing, "WordMissing", 0, 0, nullptr, "missing", "欠落"},
    {Id::WordMarkedBad, "WordMarkedBad", 0, 0, nullptr, "marked bad", "不良の印"},
    {Id::WordMarkedDeleted, "WordMarkedDeleted", 0, 0, nullptr, "marked deleted", "削除の印"},
    {Id::WordShort, "WordShort", 0, 0, nullptr, "short", "短い"},
    {Id::WordLong, "WordLong", 0, 0, nullptr, "long", "長い"},
    {Id::WordRepeatedId, "WordRepeatedId", 0, 0, nullptr, "repeated ID", "重複した ID"},
    {Id::WordRepeated, "WordRepeated", 0, 0, nullptr, "repeated", "重複"},
    {Id::WordLabel, "WordLabel", 0, 0, nullptr, "label", "ラベル"},
    {Id::WordMasterMus, "WordMasterMus", 0, 0, nullptr, "master MUS", "マスター MUS"},
    {Id::WordDataMus, "WordDataMus", 0, 0, nullptr, "data MUS", "データ MUS"},
    {Id::WordUnused, "WordUnused", 0, 0, nullptr, "not used by the title", "タイトルが使わない"},
    {Id::WordNotDrawn, "WordNotDrawn", 0, 0, nullptr, "records not drawn", "描いていないレコード"},
    {Id::WordProgNotRead, "WordProgNotRead", 0, 0, nullptr, "PROG, not reached",
     "PROG（読まれず）"},
    {Id::WordMasterNotRead, "WordMasterNotRead", 0, 0, nullptr, "master MUS, not reached",
     "マスター MUS（読まれず）"},
    {Id::WordDataNotRead, "WordDataNotRead", 0, 0, nullptr, "data MUS, not reached",
     "データ MUS（読まれず）"},
    {Id::LegendFirst, "LegendFirst", 1, 0, nullptr, "legend: {1}", "凡例: {1}"},
    {Id::LegendItem, "LegendItem", 2, 0, nullptr, "{1} {2}  ", "{1} {2}  "},
    {Id::LegendNext, "LegendNext", 1, 0, nullptr, "        {1}", "      {1}"},
    {Id::LegendBlank, "LegendBlank", 0, 0, nullptr, "blank: no record", "空白: レコードなし"},
    // The label of the cylinders' ruler; what the rows and the columns are.
    {Id::MapCylinders, "MapCylinders", 0, 0, nullptr, "cyl", "シリンダ"},
    {Id::MapAxes, "MapAxes", 0, 0, nullptr,
     "rows: side.R (0.1 is side 0, sector R 1); columns: cylinders",
     "行: サイド.R（0.1 はサイド 0 のセクタ R 1）、列: シリンダ"},
    // One line of a map, as it is drawn.
    {Id::MapLine, "MapLine", 1, 0, nullptr, "{1}\n", "{1}\n"},
    // A run of sectors that broke off, at a terminal.
    {Id::ShortRead, "ShortRead", 3, 0, nullptr,
     "warning: {1}: only {2} of {3} bytes could be read\n",
     "警告: {1}: {3} バイト中 {2} バイトしか読めませんでした\n", Reader::FixedInEnglish},
    {Id::Unreadable, "Unreadable", 4, 0, nullptr,
     "warning: {1}: {2} of {3} bytes could be read; {4} not written\n",
     "警告: {1}: {3} バイト中 {2} バイトしか読めないため、{4} は書き出しません\n",
     Reader::FixedInEnglish},
    {Id::BlockUnreadable, "BlockUnreadable", 3, 0, nullptr,
     "error: {1}: {2} of {3} bytes could be read; stopping\n",
     "エラー: {1}: {3} バイト中 {2} バイトしか読めないため、処理を中止します\n",
     Reader::FixedInEnglish},
    // The same when not a byte could be read; the English forms are the
    // same fixed lines, with 0.
    {Id::UnreadableNothing, "UnreadableNothing", 3, 0, nullptr,
     "warning: {1}: 0 of {2} bytes could be read; {3} not written\n",
     "警告: {1}: {2} バイトのうち 1 バイトも読めないため、{3} は書き出しません\n",
     Reader::FixedInEnglish},
    {Id::BlockUnreadableNothing, "BlockUnreadableNothing", 2, 0, nullptr,
     "error: {1}: 0 of {2} bytes could be read; stopping\n",
     "エラー: {1}: {2} バイトのうち 1 バイトも読めないため、処理を中止します\n",
     Reader::FixedInEnglish},
    {Id::StandardOutputName, "StandardOutputName", 0, 0, nullptr, "standard output", "標準出力"},
    // Checksums and known-good lists: a list's problems name it and the line.
    {Id::NoChecksumLibrary, "NoChecksumLibrary", 0, 0, nullptr,
     "error: checksums cannot be made: the library libgcrypt cannot be loaded\n",
     "エラー: チェックサムを計算できません: ライブラリ libgcrypt を読み込めません\n"},
    {Id::ListCannotRead, "ListCannotRead", 2, 0, nullptr, "error: cannot read the list {1}: {2}\n",
     "エラー: リスト {1} を読み込めません: {2}\n"},
    {Id::ListTooLarge, "ListTooLarge", 2, 0, nullptr,
     "error: {1}: the list is larger than {2} MiB, the most a list may be\n",
     "エラー: {1}: リストが上限の {2} MiB より大きいです\n"},
    {Id::ListUtf16, "ListUtf16", 1, 0, nullptr,
     "error: {1}: the list is in UTF-16; lists are read as UTF-8\n",
     "エラー: {1}: リストが UTF-16 です。リストは UTF-8 で読み込みます\n"},
    {Id::ListNotUtf8, "ListNotUtf8", 2, 0, nullptr,
     "error: {1}, line {2}: not UTF-8 (a list in Shift_JIS?); lists are read as UTF-8\n",
     "エラー: {1} の {2} 行目: UTF-8 ではありません（Shift_JIS のリスト？）。リストは UTF-8 "
     "で読み込みます\n"},
    {Id::ListNotAList, "ListNotAList", 2, 0, nullptr,
     "error: {1}, line {2}: neither a Logiqx or ClrMamePro DAT nor an md5sum, sha1sum or sha256sum "
     "list\n",
     "エラー: {1} の {2} 行目: Logiqx や ClrMamePro の DAT でも、md5sum、sha1sum、sha256sum "
     "のリストでもありません\n"},
    {Id::ListNotXml, "ListNotXml", 2, 0, nullptr, "error: {1}, line {2}: not well-formed XML\n",
     "エラー: {1} の {2} 行目: XML として正しくありません\n"},
    {Id::ListUnclosed, "ListUnclosed", 2, 0, nullptr,
     "error: {1}, line {2}: an XML element is not closed\n",
     "エラー: {1} の {2} 行目: 閉じられていない XML 要素があります\n"},
    {Id::ListNotLogiqx, "ListNotLogiqx", 2, 0, nullptr,
     "error: {1}, line {2}: XML, but not a Logiqx DAT (its root is not datafile)\n",
     "エラー: {1} の {2} 行目: XML ですが、Logiqx の DAT ではありません（ルートが datafile "
     "ではありません）\n"},
    {Id::ListNoXmlParser, "ListNoXmlParser", 1, 0, nullptr,
     "error: {1}: the XML parser (libxml2) cannot be loaded\n",
     "エラー: {1}: XML パーサー（libxml2）を読み込めません\n"},
    {Id::ListBadChecksum, "ListBadChecksum", 4, 0, nullptr,
     "error: {1}, line {2}: a {3} checksum is {4} hexadecimal digits\n",
     "エラー: {1} の {2} 行目: {3} のチェックサムは 16 進数 {4} 桁です\n"},
    {Id::ListBadSize, "ListBadSize", 2, 0, nullptr,
     "error: {1}, line {2}: the size is not a number of bytes\n",
     "エラー: {1} の {2} 行目: サイズがバイト数ではありません\n"},
    {Id::ListNamedTwice, "ListNamedTwice", 4, 0, nullptr,
     "error: {1}, line {2}: {3} again, with other checksums than at line {4}\n",
     "エラー: {1} の {2} 行目: {3} が {4} 行目と違うチェックサムでもう一度あります\n"},
    {Id::ListTooManyEntries, "ListTooManyEntries", 3, 0, nullptr,
     "error: {1}, line {2}: more than {3} entries, the most the lists may hold\n",
     "エラー: {1} の {2} 行目: 項目が上限の {3} 個を超えます\n"},
    {Id::ListUnbalanced, "ListUnbalanced", 2, 0, nullptr,
     "error: {1}, line {2}: a block is not closed, or closed once too often\n",
     "エラー: {1} の {2} 行目: 閉じられていないブロック、または余分な閉じかっこがあります\n"},
    {Id::ListTooMany, "ListTooMany", 2, 0, nullptr, "error: {1}: more than {2} lists\n",
     "エラー: {1}: リストが上限の {2} 個を超えます\n"},
    {Id::ListEmpty, "ListEmpty", 1, 0, nullptr, "error: {1}: the list names no file\n",
     "エラー: {1}: リストにファイルが 1 つもありません\n"},
    {Id::KnownGoodAll, "KnownGoodAll", 2, 0, nullptr,
     "All 24 files match the known-good set {1} of {2}.\n",
     "24 個のファイルはすべて、{2} の正しいセット {1} と一致します。\n"},
    {Id::KnownGoodSome, "KnownGoodSome", 3, 1,
     "{1} of the 24 files matches the known-good set {2} of {3}.\n",
     "{1} of the 24 files match the known-good set {2} of {3}.\n",
     "24 個のファイルのうち {1} 個が、{3} の正しいセット {2} と一致します。\n"},
    {Id::KnownGoodNoSet, "KnownGoodNoSet", 0, 0, nullptr, "No list names the title's files.\n",
     "タイトルのファイルを載せたリストがありません。\n"},
    {Id::KnownGoodFileDiffers, "KnownGoodFileDiffers", 3, 0, nullptr,
     "{1} WRONG CHECKSUMS: EXPECTED: {2} FOUND: {3}\n",
     "{1} のチェックサムが違います: 正しい値: {2} 実際の値: {3}\n"},
    {Id::KnownGoodFileNotListed, "KnownGoodFileNotListed", 2, 0, nullptr,
     "{1} NOT FOUND in the set {2}\n", "{1} はセット {2} にありません\n"},
    {Id::KnownGoodFileNotChecked, "KnownGoodFileNotChecked", 1, 0, nullptr,
     "{1} not checked: it was not written\n", "{1} は書き出されなかったので、照合していません\n"},
    {Id::KnownGoodFileBadDump, "KnownGoodFileBadDump", 2, 0, nullptr,
     "{1} matches a known bad dump of the set {2}\n",
     "{1} はセット {2} の、不良と分かっているダンプと一致します\n"},
    {Id::KnownGoodImage, "KnownGoodImage", 4, 0, nullptr,
     "Known-good list {4}: the image {1} is {2} of the set {3}.\n",
     "イメージ {1} は {4} のセット {3} の {2} です。\n"},
    {Id::KnownGoodImageBadDump, "KnownGoodImageBadDump", 4, 0, nullptr,
     "Known-good list {4}: the image {1} is {2} of the set {3}, a known bad dump.\n",
     "イメージ {1} は {4} のセット {3} の {2} で、不良と分かっているダンプです。\n"},
    {Id::KnownGoodDisk, "KnownGoodDisk", 4, 0, nullptr,
     "Known-good list {4}: {1} is {2} of the set {3}.\n",
     "{1} は {4} のセット {3} の {2} です。\n"},
    {Id::KnownGoodDiskBadDump, "KnownGoodDiskBadDump", 4, 0, nullptr,
     "Known-good list {4}: {1} is {2} of the set {3}, a known bad dump.\n",
     "{1} は {4} のセット {3} の {2} で、不良と分かっているダンプです。\n"},
    {Id::ChecksumsLine, "ChecksumsLine", 6, 0, nullptr,
     "{1}: size {2}, CRC32 {3}, MD5 {4}, SHA-1 {5}, SHA-256 {6}\n",
     "{1}: サイズ {2}、CRC32 {3}、MD5 {4}、SHA-1 {5}、SHA-256 {6}\n"},
};

// Walks the rows with a counter and asks that each row's Id, taken as a number, equals the row's
// position. Help must be 0, CannotOpen 1, CannotOpenPipe 2. With those last two rows swapped, the
// second row would bring 2 where 1 is due, and the result is false. The check matters because
// entry() does no search: a row out of place would not fail there, it would show another message
// than the one asked for. The function is constexpr so that the assertion below can run it during
// compilation.
constexpr bool inIdOrder() {
    // Serves two ends at once: before a row is looked at, it is the Id value that row must have,
    // and after the loop it is the number of rows that passed. It therefore has to start at 0, the
    // index of the first row, and Id's values have to run on from 0 without gaps.
    int i = 0;
    // The table's length comes from its rows, not from kCount, so this loop sees the rows that are
    // really there, be they too few or too many. That is why the total still has to be compared
    // after the loop.
    for (const Entry& e : kCatalogue) {
        // The increment comes after the comparison, so row 0 is compared with 0 and i is 1 when
        // row 1 comes up. A row left out in the middle shows up at its successor, whose Id is one
        // higher than i; a row entered twice shows up at the second copy, whose Id is one lower.
        // Both end the walk at the first row that is out of step.
        if (static_cast<int>(e.id) != i++) {
            return false;
        }
    }
    // Catches what the loop cannot see: when rows are missing at the very end, all the rows before
    // them are in step and the walk finishes without a mismatch. If only the last row,
    // ChecksumsLine, were left out, i would stop at kCount - 1 and the result would be false.
    // Without this test entry() could be asked for an Id whose row does not exist.
    return i == kCount;
}
// A new text needs its Id and its row at the same position, or the build stops here. The assertion
// looks at the id column only. The name string beside it, the two numbers after that, the reader
// and the fixed line are not covered, so a row made by copying its neighbour can pass with the
// neighbour's name or numbers still in it. It tests kCatalogue in both builds, before the page's
// copy is made, and the copy keeps the order because it is filled index by index.
static_assert(inIdOrder(), "the catalogue holds every text once, in the order of Id");

#ifdef QUOMBEL_PAGE_TEXTS
// The page's catalogue: the command's own texts are empty there, so that
// their words are not in the page's module at all.
constexpr std::array<Entry, kCount> pageCatalogue() {
    // The braces give every element a value before the loop starts. Each one is overwritten below,
    // but a constexpr function that leaves a local variable uninitialised is refused under the
    // older language rules, and the result has to be a compile-time constant.
    std::array<Entry, kCount> out{};
    // kCount may serve as the bound for both arrays: the result is declared with that size, and
    // the assertion above has shown that the catalogue has exactly that many rows. Any index from
    // 0 to kCount - 1 therefore exists on both sides.
    for (int k = 0; k < kCount; ++k) {
        // A copy, since the catalogue is constant and only the page's version may differ. What is
        // not assigned below is carried over as it stands: the Id, the name, the argument numbers,
        // the reader and the fixed line. A blanked entry therefore still sits at its own index,
        // and shownTo() comes to the same answer for it in both builds.
        Entry e = kCatalogue[k];
        // The choice hangs on the Id alone, not on the words or the reader. commandOnly() has to
        // be usable in a constant expression, because this function initialises a constexpr
        // variable; a run-time lookup inside it would stop the page build. A text that the page
        // shows must not be counted among the command's own, or the page would have the entry but
        // none of its words.
        if (commandOnly(e.id)) {
            // Whether this pointer is null says something by itself: in the catalogue it is null
            // just where the number before it is 0, that is, where no argument chooses between two
            // English forms. Only the words may go, so null stays null and a pointer to a text
            // stays a pointer to a text. With DisksRead as the example, which has "{1} disk read"
            // here and 1 before it, a null would leave that 1 pointing to a form that is gone;
            // with PressEnter, which has 0 and null, a string would offer a form that no argument
            // selects.
            e.englishOne = e.englishOne != nullptr ? "" : nullptr;
            // These two are replaced without a test because every row of the catalogue has both an
            // English and a Japanese form. They get a string rather than null, so code that walks
            // the characters of either form needs no special case for the page build.
            e.english = "";
            e.japanese = "";
        }
        // Written to the same index it was read from, which is what carries the checked order over
        // to the copy. Leaving the command's entries out instead would make the array shorter and
        // shift each later text to a wrong Id. The cast is there because std::array is indexed
        // with an unsigned type; k is never negative, so the value stays the same.
        out[static_cast<std::size_t>(k)] = e;
    }
    return out;
}
// Being constexpr, the array is computed by the compiler and holds the finished pointers, with no
// initialisation at start-up that other static objects would have to wait for. kCatalogue is then
// read only during compilation. That is what allows its words to stay out of the module: code that
// indexed kCatalogue at run time would need the whole table again, the command's words included,
// so lookups must go through kEntries.
constexpr std::array<Entry, kCount> kEntries = pageCatalogue();
#else
// A reference, so the build without the page's texts has a second name for the table but no second
// table. Its type names the size: it binds only to an array of exactly kCount entries, and a
// catalogue of another length does not compile here either. The name is the same as in the page
// build, and both a plain array and std::array take an index in brackets, so entry() is written
// once for the two.
constexpr const Entry (&kEntries)[kCount] = kCatalogue;
#endif

// Pairs an errno value with the text that words it. Unlike the catalogue, the table of these pairs
// is searched, so its rows may stand in any order, and a row can drop out where the system lacks
// the error's macro. The text itself stays in the catalogue even then, as every Id must have its
// entry there. To word another error, add its text to the catalogue and a row here, inside an
// #ifdef if some system may not define the macro.
struct Reason {
    // An errno value, given by its macro and not as a bare number, since the same error can have
    // different numbers on different systems. Each value should stand in one row only: the search
    // stops at the first match, and a second row with that value would never be reached.
    int error;
    // Names a text that is a part of a sentence: the reason texts have no placeholders and no line
    // end, so one can stand as an argument inside another message. With ENOENT the text is "No
    // such file or directory"; put in as {2} of CannotOpen, with disk.d88 as {1}, it gives "error:
    // cannot open disk.d88: No such file or directory", and the line end comes from CannotOpen. A
    // reason text with a line end of its own would break such messages in two.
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

// Gives the entry by indexing, at the same cost for the first text and the last. The Id has to be
// one of the catalogue's, from 0 to kCount - 1; nothing is tested here, so a number cast to Id
// must be checked by whoever casts it. The reference points into a constant table that lasts as
// long as the program: it may be kept, is not to be freed, and can be used from several threads,
// as nothing writes to the table. Which table it is, the full one or the page's, was settled when
// compiling.
const Entry& entry(Id id) {
    // The Id's number is the row's index and nothing more: CannotOpenPipe has the value 2 and so
    // gives the third row. This holds only because of the assertion on the order above; if that
    // were dropped, a row added in the wrong place would silently give other texts their
    // neighbours' words.
    return kEntries[static_cast<std::size_t>(id)];
}

// Decides what a reader gets when text is to be shown: the result is the Id to look up, and
// *language may be changed to the language to use. The caller sets *language to its own choice
// beforehand, since it is written in one case only, and reads it again afterwards. It should hand
// over a copy if the choice is needed for later texts, because a change to English is not undone
// here. The arguments must then suit the Id that came back, not the one passed in: CannotOpen
// takes a path and a reason, whereas LineOpenFailed, which can stand for it, takes none.
Id shownTo(Id text, bool person, Language* language) {
    // Looked up by the Id that was asked for. When a fixed line takes its place, that line's own
    // entry is not consulted here: the replacement is a single step, and the line's reader has no
    // say in it.
    const Entry& e = entry(text);
    // This comes before the entry's reader is looked at, so for a person the rules below do not
    // count at all. CannotCreate with *language set to Japanese comes back as CannotCreate, still
    // in Japanese, though the same call for a pipe would turn it to English. Were the switch to
    // run first, people would get the pipe's fixed wording at their terminals.
    if (person) {
        return text;
    }
    // From here on the output is not for a person. The cases name the readers one by one and there
    // is no default, so that a compiler which warns about unhandled enumerators can point here
    // when Reader gains a new one. Until such a reader has its case, its texts would pass through
    // with neither the Id nor the language changed.
    switch (e.reader) {
        // Such a text has no special form for a pipe: it goes out under its own Id in the language
        // the caller chose, just as a person would see it.
        case Reader::Anyone:
        // The language needs no change here because the two forms of each fixed line in the
        // catalogue are the same, word for word. LineOpenFailed has its Japanese words in the
        // English place too, so it reads the same whichever language is set. A new row with this
        // reader must repeat its words in both places, or what a pipe gets would start to depend
        // on the language.
        case Reader::Fixed:
            break;
        // For texts worded for a person, where a pipe gets another entry altogether. Two texts may
        // share one line: CannotOpen and CannotOpenPipe both name LineOpenFailed, so the pipe's
        // output does not tell the two failures apart.
        case Reader::Person:
            // The language is left as it is, which is enough for LineOpenFailed and LineUsage, as
            // both are fixed and read the same in either language. A row that names a line with
            // two differing forms would need more than this return. The numbers of a placeholder
            // can also change meaning: {1} of UsageLine is the program as a person would type it,
            // {1} of LineUsage the path it was started by. A row that leaves the line out gives
            // back whatever Entry has as that field's default.
            return e.line;
        // The Id stays and only the language is forced, so the same arguments fit as before. For a
        // pipe, CannotWrite with *language set to Japanese comes out as "error: cannot write {1}:
        // {2}", and the Japanese form is kept for people. An argument that is itself a text, such
        // as the reason in {2}, is not touched by this; it has to be chosen after this call, by
        // the language now in *language, if the line is to be in one language throughout.
        case Reader::FixedInEnglish:
            *language = Language::English;
            // Leaves the switch to reach the common return below, since the text's own Id is still
            // the right one. Falling out here rather than returning keeps one place that hands
            // back the Id unchanged.
            break;
    }
    // Reached by each reader except Person, whose case has returned already. The result is the Id
    // that was passed in, and if anything differs for the caller it is the language.
    return text;
}

// Finds the catalogue's words for an errno value. On true, *id names the text; on false *id is
// left as it was, so the caller must look at the result before using it. False is an ordinary
// answer and not a failure: 0 has no row, nor have many real errors, such as ENOMEM, and the
// caller then needs words from elsewhere, for instance the system's own. The function knows
// nothing of languages. It offers a reason text whichever is in use, and the caller decides
// whether to take it or the system's wording.
bool reasonText(int error, Id* id) {
    // A plain search is enough for a table of 11 to 14 rows, depending on which of the three
    // guarded macros the system defines, and for a call that is made when something has failed. It
    // also copes with a system on which two of the macros have the same value: the earlier row
    // wins, whereas a switch with both as cases would not compile.
    for (const Reason& reason : kReasons) {
        // The value must be a positive errno value as the C library sets it. A negated one, as
        // some system interfaces return it, matches no row. A code from another numbering has to
        // be translated first, because the numbers overlap: 5 is "access denied" as a Windows
        // GetLastError code but EIO in errno, so passing it on unchanged would give the text for
        // an input/output error. As errno can be altered by later library calls, it should be
        // saved right after the failure and the saved value passed here.
        if (reason.error == error) {
            *id = reason.text;
            // Stops at the first match, after *id has been set; id must point to a variable, as it
            // is written through without a test. With ENOSPC, for example, three rows are passed
            // over, the fourth matches and *id becomes ReasonNoSpace.
            return true;
        }
    }
    // No row fits. An error whose macro the system does not define ends here as well, because its
    // row was never compiled in. Nothing is written to *id, so a caller that wants a fallback text
    // can put its Id there before the call.
    return false;
}

}  // namespace texts
