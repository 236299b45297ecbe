// Each message is written down in two forms; the UTF-8 form must be exactly
// the Shift_JIS form converted, as the C library's converter does it.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "words/messages.h"

namespace {

std::string fromShiftJis(const std::string& sjis) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no CP932 converter";
        return "";
    }
    std::string in = sjis;
    std::string out(4 * in.size() + 16, '\0');
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    const std::size_t done = iconv(cd, &from, &fromLeft, &to, &toLeft);
    iconv_close(cd);
    EXPECT_NE(done, static_cast<std::size_t>(-1)) << "not Shift_JIS: " << sjis;
    EXPECT_EQ(fromLeft, 0u);
    out.resize(out.size() - toLeft);
    return out;
}

TEST(Messages, EveryUtf8FormIsItsShiftJisFormConverted) {
    int japanese = 0;
    for (const messages::Text* text : messages::kEvery) {
        EXPECT_EQ(fromShiftJis(text->sjis), text->utf8) << text->utf8;
        japanese += std::string(text->sjis) != text->utf8 ? 1 : 0;
    }
    // The open failure and the three disk announcements.
    EXPECT_EQ(japanese, 4);
}

}  // namespace
