#ifndef TOOL_MESSAGES_H
#define TOOL_MESSAGES_H

// The console messages, Japanese parts as Shift_JIS (code page 932) bytes.
// The tool converts nothing: a Japanese Windows console shows them as they
// are, a UTF-8 terminal needs them piped through a converter.
namespace messages {

inline constexpr char kUsage[] = "Usage: %s [d88file]\n";

// "ファイルをオープンできません."
inline constexpr char kOpenFailed[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x83\x49\x81\x5B\x83\x76\x83\x93"
    "\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1"
    ".\n";

// "を認識しました." after the name of the disk.
#define QUOMBEL_RECOGNISED "\x82\xF0\x94\x46\x8E\xAF\x82\xB5\x82\xDC\x82\xB5\x82\xBD.\n"
inline constexpr char kMasterDisk[] = "DISK 1 (MASTER DISK) " QUOMBEL_RECOGNISED;
inline constexpr char kDataDisk[] = "DISK 2 (DATA DISK) " QUOMBEL_RECOGNISED;
inline constexpr char kUserDisk[] = "USER DISK " QUOMBEL_RECOGNISED;
#undef QUOMBEL_RECOGNISED

inline constexpr char kCutting[] = "cutting ... %s\n";

// Diagnostics of this program's own, on standard error only.
inline constexpr char kShortRead[] = "warning: %s: only %d of %d bytes could be read\n";
inline constexpr char kUnreadable[] = "warning: %s: 0 of %d bytes could be read; %s not written\n";
inline constexpr char kBlockUnreadable[] = "error: %s: 0 of %d bytes could be read; stopping\n";
inline constexpr char kCannotCreate[] = "error: cannot create %s: %s\n";
inline constexpr char kCannotWrite[] = "error: cannot write %s: %s\n";
inline constexpr char kIsImage[] = "error: not writing %s: it is the image being read\n";
inline constexpr char kStandardOutput[] = "standard output";

}  // namespace messages

#endif
