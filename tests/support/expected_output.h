#ifndef TESTS_SUPPORT_EXPECTED_OUTPUT_H
#define TESTS_SUPPORT_EXPECTED_OUTPUT_H

#include <cstdio>
#include <string>

#include "tests/support/run_tool.h"

// The tool's messages as the bytes a user's console receives, written out
// here independently of the tool's own tables.
namespace expected {

inline const std::string kRecognised =
    "\x82\xF0\x94\x46\x8E\xAF\x82\xB5\x82\xDC\x82\xB5\x82\xBD.\n";
inline const std::string kMaster = "DISK 1 (MASTER DISK) " + kRecognised;
inline const std::string kData = "DISK 2 (DATA DISK) " + kRecognised;
inline const std::string kUser = "USER DISK " + kRecognised;
inline const std::string kOpenFailed =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x83\x49\x81\x5B\x83\x76\x83\x93"
    "\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1.\n";

// The same messages as a UTF-8 terminal shows them.
namespace utf8 {
inline const std::string kRecognised = "を認識しました.\n";
inline const std::string kMaster = "DISK 1 (MASTER DISK) " + kRecognised;
inline const std::string kData = "DISK 2 (DATA DISK) " + kRecognised;
inline const std::string kUser = "USER DISK " + kRecognised;
inline const std::string kOpenFailed = "ファイルをオープンできません.\n";
}  // namespace utf8

// The open failure's reason line for a person who reads Japanese, as the
// terminal shows it: エラー: PATH を開けません: REASON, for an image that
// is not there or is a directory.
enum class OpenReason { NoEntry, IsDirectory };
inline std::string cannotOpenJapanese(const std::string& path, OpenReason reason, bool utf8) {
    if (utf8) {
        return "エラー: " + path + " を開けません: " +
               (reason == OpenReason::NoEntry ? "そのようなファイルやディレクトリはありません"
                                              : "ディレクトリです") +
               "\n";
    }
    return "\x83\x47\x83\x89\x81\x5B: " + path +
           " \x82\xF0\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1: " +
           (reason == OpenReason::NoEntry
                ? "\x82\xBB\x82\xCC\x82\xE6\x82\xA4\x82\xC8\x83\x74\x83\x40\x83\x43\x83\x8B"
                  "\x82\xE2\x83\x66\x83\x42\x83\x8C\x83\x4E\x83\x67\x83\x8A\x82\xCD\x82\xA0"
                  "\x82\xE8\x82\xDC\x82\xB9\x82\xF1"
                : "\x83\x66\x83\x42\x83\x8C\x83\x4E\x83\x67\x83\x8A\x82\xC5\x82\xB7") +
           "\n";
}

inline std::string musName(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "MUS%02d", k);
    return name;
}

inline std::string cutting(const std::string& name) {
    return "cutting ... " + name + "\n";
}

inline std::string cuttingMus(int from, int to) {
    std::string out;
    for (int k = from; k <= to; ++k) {
        out += cutting(musName(k));
    }
    return out;
}

// Standard output for a fully readable master disk and data disk.
inline std::string masterRun() {
    return kMaster + cutting("PROG") + cuttingMus(12, 23);
}
inline std::string dataRun() {
    return kData + cuttingMus(1, 11);
}

}  // namespace expected

#endif
