// The Shift_JIS forms of the Japanese texts are generated from the catalogue
// (scripts/make-texts.sh); they must be what the C library's converter makes
// of the catalogue as it is now, for code page 932.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "words/shift_jis_table.h"
#include "words/texts.h"

namespace {

// The UTF-8 text in code page 932; false when a character has no place there.
bool toShiftJis(const std::string& utf8, std::string* sjis) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no CP932 converter";
        return false;
    }
    std::string in = utf8;
    std::string out(2 * in.size() + 16, '\0');
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    const std::size_t done = iconv(cd, &from, &fromLeft, &to, &toLeft);
    iconv_close(cd);
    out.resize(out.size() - toLeft);
    *sjis = out;
    return done != static_cast<std::size_t>(-1) && fromLeft == 0;
}

TEST(CatalogueShiftJis, EveryJapaneseTextConvertsAndTheHeaderIsCurrent) {
    for (int i = 0; i < texts::kCount; ++i) {
        const texts::Entry& e = texts::entry(static_cast<texts::Id>(i));
        std::string sjis;
        EXPECT_TRUE(toShiftJis(e.japanese, &sjis))
            << e.name << " has a character that Shift_JIS lacks: " << e.japanese;
        EXPECT_EQ(texts::japaneseShiftJis(e.id), sjis)
            << e.name << ": words/texts_shift_jis.h is not current; run scripts/make-texts.sh";
    }
}

// Disk names are decoded with a table generated from the same converter:
// every pair of it must be what the converter makes of the pair now.
TEST(ShiftJisTable, IsTheConvertersCodePage932) {
    using shift_jis::generated::kDouble;
    iconv_t cd = iconv_open("UTF-16BE", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "no CP932 converter";
    int characters = 0;
    for (int row = 0; row < shift_jis::generated::kLeads; ++row) {
        for (int column = 0; column < shift_jis::generated::kTrails; ++column) {
            char in[2] = {static_cast<char>(row < 31 ? 0x81 + row : 0xE0 + row - 31),
                          static_cast<char>(column < 63 ? 0x40 + column : 0x41 + column)};
            unsigned char out[8] = {};
            char* from = in;
            std::size_t fromLeft = 2;
            char* to = reinterpret_cast<char*>(out);
            std::size_t toLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const bool one =
                iconv(cd, &from, &fromLeft, &to, &toLeft) != static_cast<std::size_t>(-1) &&
                fromLeft == 0 && sizeof out - toLeft == 2;
            const unsigned code = one ? (unsigned{out[0]} << 8 | out[1]) : 0;
            EXPECT_EQ(kDouble[row][column], code)
                << std::hex << row << " " << column
                << ": words/shift_jis_table.h is not current; run scripts/make-shift-jis-table.sh";
            characters += code != 0 ? 1 : 0;
        }
    }
    iconv_close(cd);
    EXPECT_GT(characters, 7000);
}

}  // namespace
