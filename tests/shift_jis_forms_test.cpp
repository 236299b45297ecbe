// A Japanese text in Shift_JIS is put together character by character: the
// second byte of a two-byte character may be a brace, which is then no
// placeholder, whichever of the two ranges of first bytes it follows.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "words/texts.h"

namespace {

using support::operator<<;

struct FormCase {
    const char* what;
    std::string form;
    std::string expected;
};

class ShiftJisForm : public testing::TestWithParam<FormCase> {};

TEST_P(ShiftJisForm, KeepsTwoByteCharactersWhole) {
    const texts::Arg args[] = {texts::Arg(7)};
    char out[64];
    const int n = texts::formatForm(out, sizeof out, GetParam().form.c_str(),
                                    texts::Language::Japanese, texts::Charset::ShiftJis, args, 1);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShiftJisForm,
    testing::Values(FormCase{"a first byte of the low range", "\x81{1}", "\x81{1}"},
                    FormCase{"the last of the low range", "\x9F{1} {1}", "\x9F{1} 7"},
                    FormCase{"the first of the high range", "\xE0{1} {1}", "\xE0{1} 7"},
                    FormCase{"the last of the high range", "\xFC{1} {1}", "\xFC{1} 7"},
                    FormCase{"a one-byte katakana", "\xB1{1}",
                             "\xB1"
                             "7"},
                    FormCase{"ASCII", "x{1}", "x7"}),
    support::CaseName());

}  // namespace
