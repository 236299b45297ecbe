// The Shift_JIS forms of the Japanese texts are generated from the catalogue
// (scripts/make-texts.sh); they must be what the C library's converter makes
// of the catalogue as it is now, for code page 932.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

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

}  // namespace
