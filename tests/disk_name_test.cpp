// Disk names as a person reads them: UTF-8 as it is, anything else taken for
// Shift_JIS (code page 932) the way a browser decodes it.
#include <gtest/gtest.h>

#include <string>

#include "words/disk_name.h"

namespace {

std::string decoded(const std::string& name, int size = disk_name::kUtf8Size) {
    char out[disk_name::kUtf8Size];
    const int n = disk_name::toUtf8(name.data(), static_cast<int>(name.size()), out, size);
    EXPECT_EQ(out[n], '\0');
    return std::string(out, static_cast<std::size_t>(n));
}

TEST(DiskName, IsUtf8AsItIsAndShiftJisDecoded) {
    struct Case {
        const char* what;
        std::string name;
        std::string utf8;
    };
    const Case cases[] = {
        {"ASCII", "MASTER 1", "MASTER 1"},
        {"UTF-8", "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF", "データ"},
        {"Shift_JIS", "\x83\x66\x81\x5B\x83\x5E\x82\x50", "データ１"},
        {"half-width katakana", "\xCF\xBD\xC0\xB0", "ﾏｽﾀｰ"},
        {"ASCII and kanji", "DISK\x8E\xA9", "DISK自"},
        {"a row of the PC's own characters", "\x87\x40", "①"},
        {"a lead byte at the end", "AB\x83", "AB\xEF\xBF\xBD"},
        // The byte after a lead byte that pairs with nothing is read again
        // when it is ASCII, taken with it when it is not.
        {"a lead byte before ASCII", "\x85\x40Z\xCF", "\xEF\xBF\xBD@Z\xEF\xBE\x8F"},
        {"bytes of no character", "\xFD\xFE\xA0", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decoded(c.name), c.utf8) << c.what;
    }
}

TEST(DiskName, SixteenBytesFitAndASmallBufferCutsAtACharacter) {
    const std::string katakana(16, '\xB1');  // ｱ, three bytes each in UTF-8
    std::string expected;
    for (int i = 0; i < 16; ++i) {
        expected += "ｱ";
    }
    EXPECT_EQ(decoded(katakana), expected);
    EXPECT_EQ(decoded(katakana, 8), "ｱｱ");
    EXPECT_EQ(decoded("MASTER", 4), "MAS");
}

}  // namespace
