#ifndef TOOL_MESSAGES_H
#define TOOL_MESSAGES_H

// The console messages. Each is written down once, in the two forms the tool
// prints: Shift_JIS (code page 932) bytes, which pipes, files and terminals
// that are not UTF-8 receive exactly as they always have, and the same text in
// UTF-8, for a UTF-8 terminal and, through UTF-16, a Windows console. A test
// converts every Shift_JIS form and compares it with its UTF-8 form, so the
// two cannot drift apart.
namespace messages {

struct Text {
    const char* sjis;
    const char* utf8;
};

// Plain ASCII is the same in both forms.
constexpr Text ascii(const char* text) {
    return Text{text, text};
}

// Formats whose arguments are text (paths, names, the system's reasons) are
// ASCII; only their arguments may hold other bytes, and those are passed on
// as they came. The Japanese messages take no text arguments.
inline constexpr Text kUsage = ascii("Usage: %s [d88file]\n");

inline constexpr Text kHelp = ascii(
    "\n"
    "Reads the D88 floppy image d88file (one disk or several back to back),\n"
    "recognises the title's master, data and user disks by their labels, and\n"
    "writes the program file PROG and the music files MUS01 to MUS23 into the\n"
    "current directory, replacing files of those names. The image is only read.\n"
    "\n"
#if defined(_WIN32)
    "  -h, --help, /?     show this help and exit\n"
#else
    "  -h, --help         show this help and exit\n"
#endif
    "      --version      show the version and exit\n"
    "      --report FILE  also write what the run found, as JSON, to FILE\n"
    "      --map          after the summary, draw a map of each disk's sectors\n"
    "      --strict       exit with 1 also when the result is not whole (below)\n"
    "      --             end of the options: the next argument is the image\n"
    "\n"
#if defined(_WIN32)
    "An image whose name starts with '-' is given as .\\-name (.\\--help).\n"
#else
    "An image whose name starts with '-' is given as ./-name (./--help).\n"
#endif
    "Exit status: 1 for a wrong command line, an image that cannot be opened, a\n"
    "MUS block of which nothing can be read, or a file that cannot be written;\n"
    "otherwise 0, also when some file is incomplete (the summary says which).\n"
    "With --strict, also 1 unless every image is a D88 image and all 24 files\n"
    "are written complete, without a sector the image marks bad or deleted.\n");

inline constexpr Text kVersion = ascii("quombel-extract %s\n");

inline constexpr Text kOpenFailed{
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x83\x49\x81\x5B\x83\x76\x83\x93"
    "\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1"
    ".\n",
    "ファイルをオープンできません.\n"};

// "を認識しました." after the name of the disk.
#define QUOMBEL_RECOGNISED_SJIS "\x82\xF0\x94\x46\x8E\xAF\x82\xB5\x82\xDC\x82\xB5\x82\xBD.\n"
#define QUOMBEL_RECOGNISED_UTF8 "を認識しました.\n"
inline constexpr Text kMasterDisk{"DISK 1 (MASTER DISK) " QUOMBEL_RECOGNISED_SJIS,
                                  "DISK 1 (MASTER DISK) " QUOMBEL_RECOGNISED_UTF8};
inline constexpr Text kDataDisk{"DISK 2 (DATA DISK) " QUOMBEL_RECOGNISED_SJIS,
                                "DISK 2 (DATA DISK) " QUOMBEL_RECOGNISED_UTF8};
inline constexpr Text kUserDisk{"USER DISK " QUOMBEL_RECOGNISED_SJIS,
                                "USER DISK " QUOMBEL_RECOGNISED_UTF8};
#undef QUOMBEL_RECOGNISED_SJIS
#undef QUOMBEL_RECOGNISED_UTF8

inline constexpr Text kCutting = ascii("cutting ... %s\n");

// Diagnostics of this program's own, on standard error only.
inline constexpr Text kShortRead = ascii("warning: %s: only %d of %d bytes could be read\n");
inline constexpr Text kUnreadable =
    ascii("warning: %s: %d of %d bytes could be read; %s not written\n");
inline constexpr Text kBlockUnreadable =
    ascii("error: %s: %d of %d bytes could be read; stopping\n");
inline constexpr Text kCannotCreate = ascii("error: cannot create %s: %s\n");
inline constexpr Text kCannotReplace = ascii("error: cannot replace %s: %s\n");
inline constexpr Text kCannotWrite = ascii("error: cannot write %s: %s\n");
inline constexpr Text kIsImage = ascii("error: not writing %s: it is the image being read\n");
inline constexpr Text kReportTooLarge = ascii("error: cannot write %s: the report is too large\n");
// The name kCannotWrite gives standard output when that fails.
inline constexpr char kStandardOutput[] = "standard output";
// Only for a person at a terminal: the line after kOpenFailed.
inline constexpr Text kCannotOpen = ascii("error: cannot open %s: %s\n");
// A console window of its own, as from a file manager: what the program is
// for when it was given no image, where the files go, and the wait before
// the window closes.
inline constexpr Text kOwnConsoleHelp = ascii(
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
    "(Title.d88: a folder Title).\n");
inline constexpr Text kOwnConsoleFolder = ascii("The files go to %s\n");
inline constexpr Text kOwnConsoleFilesAt = ascii("The files are in %s\n");
inline constexpr Text kOwnConsoleNoFolder = ascii("error: cannot create the folder %s: %s\n");
inline constexpr Text kPressEnter = ascii("\nPress Enter to close this window.\n");
// One line of the summary that ends a run at a terminal; its wording is
// English and ASCII, put together in tool/summary.cpp.
inline constexpr Text kSummaryLine = ascii("summary: %s\n");
// One line of a disk map (--map), after the summary; ASCII, made in
// tool/map_text.cpp.
inline constexpr Text kMapLine = ascii("%s\n");

// Every message, for the test that checks the two forms against each other.
inline constexpr const Text* kEvery[] = {
    &kUsage,
    &kHelp,
    &kVersion,
    &kOpenFailed,
    &kMasterDisk,
    &kDataDisk,
    &kUserDisk,
    &kCutting,
    &kShortRead,
    &kUnreadable,
    &kBlockUnreadable,
    &kCannotCreate,
    &kCannotReplace,
    &kCannotWrite,
    &kIsImage,
    &kCannotOpen,
    &kSummaryLine,
    &kReportTooLarge,
    &kOwnConsoleHelp,
    &kOwnConsoleFolder,
    &kOwnConsoleFilesAt,
    &kOwnConsoleNoFolder,
    &kPressEnter,
    &kMapLine,
};

}  // namespace messages

#endif
