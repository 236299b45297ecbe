#ifndef TOOL_MESSAGES_H
#define TOOL_MESSAGES_H

// The fixed messages: what a pipe or a file gets, the same bytes in every
// language, since scripts read them; a terminal gets them too. The tool's
// own texts for a person are in the catalogue (words/texts.h). Each message
// is written down once, in the two forms the tool prints: Shift_JIS (code
// page 932) bytes, which pipes, files and terminals that are not UTF-8
// receive exactly as they always have, and the same text in UTF-8, for a
// UTF-8 terminal and, through UTF-16, a Windows console. A test converts
// every Shift_JIS form and compares it with its UTF-8 form, so the two
// cannot drift apart.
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

// Diagnostics of this program's own, on standard error only. A person at a
// terminal gets the output files' failures from the catalogue instead, in
// their language; its English forms are these.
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
// A report refused before the run, so that nothing else is changed: it
// replaces only nothing or an earlier report of this tool.
inline constexpr Text kReportNotReport =
    ascii("error: not writing the report over %s: it is not a quombel-extract report\n");
inline constexpr Text kReportIsDirectory =
    ascii("error: not writing the report over %s: it is a directory\n");
inline constexpr Text kReportIsLink =
    ascii("error: not writing the report over %s: it is a symbolic link\n");
inline constexpr Text kReportUnreadable =
    ascii("error: not writing the report over %s: cannot read it: %s\n");
// The folder --directory names could not be made or is not one; nothing
// else is done.
inline constexpr Text kFolderNotMade = ascii("error: cannot make the folder %s: %s\n");
// Why the arguments are a usage error, on the line before kUsage.
inline constexpr Text kNoImage = ascii("error: no image given\n");
inline constexpr Text kUnknownOption = ascii("error: unknown option %s\n");
inline constexpr Text kMissingArgument = ascii("error: %s needs a file name\n");
inline constexpr Text kMissingFolder = ascii("error: %s needs a folder name\n");
inline constexpr Text kRepeatedOption = ascii("error: %s may be given only once\n");
inline constexpr Text kAloneOnly = ascii("error: %s is given alone, without other arguments\n");
inline constexpr Text kNoValueTaken = ascii("error: %s: the option takes no value\n");
inline constexpr Text kReportToStandardOutput =
    ascii("error: --report needs a file name; standard output carries the messages\n");
inline constexpr Text kStandardInput =
    ascii("error: an image is read from a file, not from standard input (-)\n");
inline constexpr Text kTooManyImages = ascii("error: at most %d images are read in one run\n");
inline constexpr Text kTooManyLists = ascii("error: at most %d lists are read in one run\n");
// The name kCannotWrite gives standard output when that fails.
inline constexpr char kStandardOutput[] = "standard output";

// Every message, for the test that checks the two forms against each other.
inline constexpr const Text* kEvery[] = {
    &kUsage,           &kVersion,           &kOpenFailed,      &kMasterDisk,
    &kDataDisk,        &kUserDisk,          &kCutting,         &kShortRead,
    &kUnreadable,      &kBlockUnreadable,   &kCannotCreate,    &kCannotReplace,
    &kCannotWrite,     &kIsImage,           &kReportTooLarge,  &kFolderNotMade,
    &kReportNotReport, &kReportIsDirectory, &kReportIsLink,    &kReportUnreadable,
    &kNoImage,         &kUnknownOption,     &kMissingArgument, &kMissingFolder,
    &kRepeatedOption,  &kAloneOnly,         &kNoValueTaken,    &kReportToStandardOutput,
    &kStandardInput,   &kTooManyImages,     &kTooManyLists,
};

}  // namespace messages

#endif
