// Names between the program's UTF-8 and the UTF-16 of the Windows wide
// calls: every name the system can hold comes through both ways, and one that
// does not fit or is not UTF-8 is refused, never cut short or made over into
// the name of another file. Windows only.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tool/arguments.h"
#include "tool/wide_name_win32.h"

namespace {

using support::operator<<;

std::wstring units(std::initializer_list<unsigned> list) {
    std::wstring s;
    for (const unsigned u : list) {
        s += static_cast<wchar_t>(u);
    }
    return s;
}

std::string toUtf8(const std::wstring& wide, int capacity = 4096) {
    std::vector<char> out(static_cast<std::size_t>(capacity) + 1, '#');
    const int n = d88::utf8Name(wide.c_str(), out.data(), capacity);
    // Nothing is written past what it was given.
    EXPECT_EQ(out[static_cast<std::size_t>(capacity)], '#');
    return n < 0 ? std::string("(does not fit)")
                 : std::string(out.data(), static_cast<std::size_t>(n));
}

struct WideResult {
    int error;
    std::wstring wide;
};

WideResult toWide(const std::string& utf8, int capacity = 4096) {
    std::vector<wchar_t> out(static_cast<std::size_t>(capacity) + 1, L'#');
    const int error = d88::wideName(utf8.c_str(), out.data(), capacity);
    EXPECT_EQ(out[static_cast<std::size_t>(capacity)], L'#');
    return {error, error == 0 ? std::wstring(out.data()) : std::wstring()};
}

struct NameCase {
    const char* what;
    std::wstring wide;
    std::string utf8;
};

class BothWays : public testing::TestWithParam<NameCase> {};

TEST_P(BothWays, TheNameComesThroughUnchanged) {
    EXPECT_EQ(toUtf8(GetParam().wide), GetParam().utf8);
    const WideResult back = toWide(GetParam().utf8);
    EXPECT_EQ(back.error, 0);
    EXPECT_TRUE(back.wide == GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(
    WideName, BothWays,
    testing::Values(
        NameCase{"empty", L"", ""}, NameCase{"ASCII", L"PROG", "PROG"},
        NameCase{"the last one-byte character", units({0x7F}), "\x7F"},
        NameCase{"the first two-byte character", units({0x80}), "\xC2\x80"},
        NameCase{"the last two-byte character", units({0x7FF}), "\xDF\xBF"},
        NameCase{"the first three-byte character", units({0x800}), "\xE0\xA0\x80"},
        NameCase{"the last character before the surrogates", units({0xD7FF}), "\xED\x9F\xBF"},
        NameCase{"the first character after the surrogates", units({0xE000}), "\xEE\x80\x80"},
        NameCase{"the last one-unit character", units({0xFFFF}), "\xEF\xBF\xBF"},
        NameCase{"the first pair", units({0xD800, 0xDC00}), "\xF0\x90\x80\x80"},
        NameCase{"the last pair", units({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},
        NameCase{"Japanese in a folder", L"\u30D5\u30A9\u30EB\u30C0\\\u30BF.d88",
                 "\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xAB\xE3\x83\x80\\"
                 "\xE3\x82\xBF.d88"}),
    support::CaseName());

// Half a pair without the other half: Windows lets a name hold one. Its bytes
// are those UTF-8 would give the unit, which no UTF-8 reader takes back.
class HalfAPair : public testing::TestWithParam<NameCase> {};

TEST_P(HalfAPair, IsCarriedAsBytesThatNameNoFile) {
    EXPECT_EQ(toUtf8(GetParam().wide), GetParam().utf8);
    EXPECT_EQ(toWide(GetParam().utf8).error, EILSEQ);
}

INSTANTIATE_TEST_SUITE_P(
    WideName, HalfAPair,
    testing::Values(NameCase{"a first half at the end", units({'a', 0xD800}), "a\xED\xA0\x80"},
                    NameCase{"a second half alone", units({0xDC00, 'b'}),
                             "\xED\xB0\x80"
                             "b"},
                    NameCase{"the halves the wrong way round", units({0xDC00, 0xD800}),
                             "\xED\xB0\x80\xED\xA0\x80"},
                    NameCase{"a first half before a character", units({0xDBFF, 'x'}),
                             "\xED\xAF\xBFx"}),
    support::CaseName());

TEST(WideName, BytesThatAreNotUtf8AreRefused) {
    for (const std::string bytes : {"\xFF", "ab\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\x80",
                                    "\xF4\x90\x80\x80", "\xF0\x9F\x98"}) {
        EXPECT_EQ(toWide(bytes).error, EILSEQ) << testing::PrintToString(bytes);
    }
}

// Room for the text and its zero, and not a unit less.
TEST(WideName, ANameFitsExactlyOrIsRefused) {
    struct Row {
        std::string utf8;
        int units;  // with the zero
    };
    for (const Row& row : {Row{"", 1}, Row{"PROG", 5}, Row{"\xE3\x82\xBF", 2},
                           Row{"\xF0\x9F\x98\x80", 3}, Row{"a\xF0\x9F\x98\x80", 4}}) {
        EXPECT_EQ(toWide(row.utf8, row.units).error, 0) << row.utf8;
        EXPECT_EQ(toWide(row.utf8, row.units - 1).error, ENAMETOOLONG) << row.utf8;
    }
}

TEST(WideName, AUtf8NameFitsExactlyOrIsRefused) {
    struct Row {
        std::wstring wide;
        int bytes;  // with the zero
    };
    for (const Row& row : {Row{L"", 1}, Row{L"PROG", 5}, Row{units({0xE9}), 3},
                           Row{units({0x30BF}), 4}, Row{units({0xD83D, 0xDE00}), 5},
                           Row{units({0xD800}), 4}, Row{units({'a', 0x30BF, 'b'}), 6}}) {
        EXPECT_NE(toUtf8(row.wide, row.bytes), "(does not fit)");
        EXPECT_EQ(toUtf8(row.wide, row.bytes - 1), "(does not fit)");
    }
}

// What main hands the command: every argument in UTF-8, a null pointer after
// the last, and an argument that cannot be carried whole made unopenable
// rather than cut short.
TEST(CommandArguments, AreUtf8AndNoneIsCutShort) {
    std::wstring self = L"quombel-extract.exe";
    std::wstring image = L"\u30D5\u30A9\u30EB\u30C0\\\u30BF\u30A4\u30C8\u30EB.d88";
    std::wstring half = units({'m', 0xD800, '.', 'd', '8', '8'});
    std::wstring huge(40000, static_cast<wchar_t>(0x3042));  // 120,000 bytes of UTF-8
    std::wstring last = L"end";
    wchar_t* argv[] = {self.data(), image.data(), half.data(), huge.data(), last.data(), nullptr};
    const Arguments arguments = commandArguments(5, argv);
    ASSERT_EQ(arguments.count, 5);
    EXPECT_EQ(std::string(arguments.values[0]), "quombel-extract.exe");
    EXPECT_EQ(std::string(arguments.values[1]),
              "\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xAB\xE3\x83\x80\\"
              "\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB.d88");
    EXPECT_EQ(std::string(arguments.values[2]), "m\xED\xA0\x80.d88");
    EXPECT_EQ(std::string(arguments.values[3]), "\xFF");
    EXPECT_EQ(std::string(arguments.values[4]), "end");
    EXPECT_EQ(arguments.values[5], nullptr);
}

}  // namespace
