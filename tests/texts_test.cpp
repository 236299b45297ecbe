// The catalogue of the tool's own texts and the formatter that puts them
// together. Every text must read as a whole in both languages: the same
// placeholders in each form, lines that start and end alike, English in
// ASCII; and the generated Shift_JIS table must follow the catalogue.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/title_layout.h"
#include "words/memory_sinks.h"
#include "words/texts.h"
#include "words/texts_shift_jis.h"

using texts::Arg;
using texts::Charset;
using texts::Entry;
using texts::Id;
using texts::Language;

namespace {

std::vector<Id> everyId() {
    std::vector<Id> ids;
    for (int i = 0; i < texts::kCount; ++i) {
        ids.push_back(static_cast<Id>(i));
    }
    return ids;
}

// The placeholders a form uses, read independently of the formatter; a
// brace that starts none is reported as 0.
std::multiset<int> placeholders(const std::string& form) {
    std::multiset<int> found;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] != '{') {
            continue;
        }
        if (i + 1 < form.size() && form[i + 1] == '{') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < form.size() && form[end] >= '0' && form[end] <= '9') {
            ++end;
        }
        if (end == i + 1 || end >= form.size() || form[end] != '}') {
            found.insert(0);
            continue;
        }
        found.insert(std::stoi(form.substr(i + 1, end - i - 1)));
        i = end;
    }
    return found;
}

std::set<int> distinct(const std::multiset<int>& all) {
    return std::set<int>(all.begin(), all.end());
}

std::set<int> oneTo(int n) {
    std::set<int> all;
    for (int k = 1; k <= n; ++k) {
        all.insert(k);
    }
    return all;
}

TEST(Catalogue, EveryFormOfATextHasEachOfItsPlaceholdersAndNoOther) {
    for (const Id id : everyId()) {
        const Entry& e = texts::entry(id);
        ASSERT_EQ(static_cast<int>(e.id), static_cast<int>(id)) << e.name;
        ASSERT_NE(e.english, nullptr) << e.name;
        ASSERT_NE(e.japanese, nullptr) << e.name;
        std::vector<std::pair<const char*, const char*>> forms{{"English", e.english},
                                                               {"Japanese", e.japanese}};
        if (e.englishOne != nullptr) {
            forms.emplace_back("English for one", e.englishOne);
        }
        for (const auto& [which, form] : forms) {
            EXPECT_EQ(distinct(placeholders(form)), oneTo(e.arguments))
                << e.name << ", " << which << ": " << form;
        }
        // A count chooses between English forms only where there are two;
        // it is shown, or it is the one argument after those shown.
        EXPECT_EQ(e.englishOne != nullptr, e.count != 0) << e.name;
        EXPECT_GE(e.count, 0) << e.name;
        EXPECT_LE(e.count, e.arguments + 1) << e.name;
    }
}

// Whether the form has a word in it, outside its placeholders: one with
// none (a layout such as "{1}: {2}") is the same in every language.
bool hasWords(const std::string& form) {
    bool inPlaceholder = false;
    for (const char c : form) {
        inPlaceholder = c == '{' ? true : (c == '}' ? false : inPlaceholder);
        if (!inPlaceholder && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return true;
        }
    }
    return false;
}

bool ascii(const char* text) {
    for (; *text != '\0'; ++text) {
        if (static_cast<unsigned char>(*text) >= 0x80) {
            return false;
        }
    }
    return true;
}

TEST(Catalogue, EnglishIsAsciiAndJapaneseIsWrittenInJapanese) {
    for (const Id id : everyId()) {
        const Entry& e = texts::entry(id);
        if (e.reader == texts::Reader::Fixed) {
            // One line for every language, Japanese in it or not.
            EXPECT_STREQ(e.english, e.japanese) << e.name;
            continue;
        }
        EXPECT_TRUE(ascii(e.english)) << e.name;
        if (e.englishOne != nullptr) {
            EXPECT_TRUE(ascii(e.englishOne)) << e.name;
        }
        if (hasWords(e.english)) {
            EXPECT_FALSE(ascii(e.japanese)) << e.name << " is not translated: " << e.japanese;
        } else {
            EXPECT_FALSE(hasWords(e.japanese)) << e.name;
        }
    }
}

// A translation that drops the line's end, or the blank line before a
// text, runs into the next line on the screen.
TEST(Catalogue, EachFormStartsAndEndsItsLinesAsTheEnglishDoes) {
    for (const Id id : everyId()) {
        const Entry& e = texts::entry(id);
        const std::string english = e.english;
        const std::string japanese = e.japanese;
        EXPECT_EQ(japanese.front() == '\n', english.front() == '\n') << e.name;
        EXPECT_EQ(japanese.back() == '\n', english.back() == '\n') << e.name;
        if (e.englishOne != nullptr) {
            EXPECT_EQ(e.englishOne[std::strlen(e.englishOne) - 1] == '\n', english.back() == '\n')
                << e.name;
        }
    }
}

TEST(Catalogue, TheGeneratedShiftJisTableHasEveryTextUnderItsNameInOrder) {
    constexpr int generated =
        sizeof texts::generated::kJapanese / sizeof texts::generated::kJapanese[0];
    ASSERT_EQ(generated, texts::kCount) << "run scripts/make-texts.sh";
    std::set<std::string> names;
    for (const Id id : everyId()) {
        const Entry& e = texts::entry(id);
        EXPECT_STREQ(texts::generated::kJapanese[static_cast<int>(id)].name, e.name)
            << "run scripts/make-texts.sh";
        EXPECT_TRUE(names.insert(e.name).second) << "two texts named " << e.name;
    }
}

std::string put(const Entry& e, Language language, Charset charset, std::vector<Arg> args,
                int size = 1024) {
    std::vector<char> out(static_cast<std::size_t>(size) + 8, '\x7F');
    const int n = texts::format(out.data(), size, e, language, charset, args.data(),
                                static_cast<int>(args.size()));
    EXPECT_LT(n, size > 0 ? size : 1);
    if (size > 0) {
        EXPECT_EQ(out[static_cast<std::size_t>(n)], '\0') << "not terminated";
    }
    EXPECT_EQ(out[static_cast<std::size_t>(size)], '\x7F') << "wrote past the end";
    return std::string(out.data(), static_cast<std::size_t>(n));
}

Entry made(const char* english, const char* japanese, int arguments = 2) {
    return Entry{Id::Help, "Made", arguments, 0, nullptr, english, japanese};
}

struct FormatCase {
    const char* what;
    const char* form;
    std::vector<Arg> args;
    std::string expected;
};

TEST(Format, FillsThePlaceholdersInTheFormsOrder) {
    const FormatCase cases[] = {
        {"in order", "{1} and {2}", {"a", "b"}, "a and b"},
        {"the other way round", "{2} before {1}", {"a", "b"}, "b before a"},
        {"twice", "{1}{1}", {"ab"}, "abab"},
        {"numbers", "{1} of {2}", {9216, -3}, "9216 of -3"},
        {"two hexadecimal digits", "0x{1} 0x{2}", {Arg::hex(0xB0), Arg::hex(5)}, "0xB0 0x05"},
        {"a path passed on as it came",
         "[{1}]",
         {"d\xE3\x83\x87/\x83{2}%s"},
         "[d\xE3\x83\x87/\x83{2}%s]"},
        {"a null path is nothing", "[{1}]", {static_cast<const char*>(nullptr)}, "[]"},
        {"beyond the arguments", "{1}|{3}|", {"a", "b"}, "a||"},
        {"braces", "{{1}} {x} { {", {"a"}, "{1}} {x} { {"},
        {"a brace at the end", "a{", {}, "a{"},
        {"a placeholder never closed", "{12", {"a"}, "{12"},
        {"{0} is none", "{0}", {"a"}, ""},
        {"another text", "({1})", {Arg::of(Id::ReasonIsDirectory)}, "(Is a directory)"},
        {"no placeholders", "plain", {"a"}, "plain"},
        {"empty", "", {"a"}, ""},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(put(made(c.form, "x"), Language::English, Charset::Utf8, c.args), c.expected)
            << c.what;
    }
}

TEST(Format, EachLanguageAndCharacterSetHasItsOwnForm) {
    const Entry& e = texts::entry(Id::CannotOpen);
    const std::vector<Arg> args{"a.d88", Arg::reason(ENOENT)};
    EXPECT_EQ(put(e, Language::English, Charset::Utf8, args),
              "error: cannot open a.d88: " + std::string(std::strerror(ENOENT)) + "\n");
    EXPECT_EQ(put(e, Language::English, Charset::ShiftJis, args),
              put(e, Language::English, Charset::Utf8, args));
    EXPECT_EQ(put(e, Language::Japanese, Charset::Utf8, args),
              "エラー: a.d88 を開けません: そのようなファイルやディレクトリはありません\n");
    // エラー: ... を開けません: そのような..., in code page 932.
    EXPECT_EQ(put(e, Language::Japanese, Charset::ShiftJis, args).substr(0, 18),
              "\x83\x47\x83\x89\x81\x5B: a.d88 \x82\xF0\x8A\x4A");
}

// A Shift_JIS character whose second byte is a brace (ボ is 83 7B) starts
// no placeholder; only in UTF-8, where no character holds one, and in
// ASCII English is every brace read.
TEST(Format, ABraceInsideAShiftJisCharacterIsPartOfIt) {
    // \x83 then a brace: ボ in Shift_JIS.
    const char* form = "\x83{{1}\x83{1}";
    const Arg arg("x");
    char out[64];
    texts::formatForm(out, sizeof out, form, Language::Japanese, Charset::ShiftJis, &arg, 1);
    EXPECT_STREQ(out, "\x83{x\x83{1}");
    texts::formatForm(out, sizeof out, form, Language::Japanese, Charset::Utf8, &arg, 1);
    EXPECT_STREQ(out, "\x83{1}\x83x");
}

// Japanese sets no space after a closing bracket: a value that ends in one
// takes the place of the space a form puts after it, in either character
// set; any other value, and English, keep the space.
TEST(Format, AJapaneseValueEndingInABracketTakesTheSpaceAfterIt) {
    struct Case {
        const char* value;
        Language language;
        Charset charset;
        const char* expected;
    };
    const Case cases[] = {
        {"1\xEF\xBC\x89", Language::Japanese, Charset::Utf8, "1\xEF\xBC\x89|"},
        {"1\xE3\x80\x8D", Language::Japanese, Charset::Utf8, "1\xE3\x80\x8D|"},
        {"1\x81\x6A", Language::Japanese, Charset::ShiftJis, "1\x81\x6A|"},
        {"1\x81\x76", Language::Japanese, Charset::ShiftJis, "1\x81\x76|"},
        {"PROG", Language::Japanese, Charset::Utf8, "PROG |"},
        {"(1)", Language::Japanese, Charset::Utf8, "(1) |"},
        {"1\xEF\xBC\x89", Language::English, Charset::Utf8, "1\xEF\xBC\x89 |"},
    };
    for (const Case& c : cases) {
        const Arg arg(c.value);
        char out[64];
        texts::formatForm(out, sizeof out, "{1} |", c.language, c.charset, &arg, 1);
        EXPECT_STREQ(out, c.expected) << c.value;
    }
}

TEST(Format, EnglishHasAFormForOneAndOneForAnyOtherCountJapaneseOneForAll) {
    const Entry e{Id::Help,
                  "Disks",
                  2,
                  1,
                  "{1} disk read{2}",
                  "{1} disks read{2}",
                  "ディスク {1} 枚を読みました{2}"};
    const struct {
        int count;
        const char* english;
        const char* japanese;
    } rows[] = {
        {0, "0 disks read.", "ディスク 0 枚を読みました."},
        {1, "1 disk read.", "ディスク 1 枚を読みました."},
        {2, "2 disks read.", "ディスク 2 枚を読みました."},
        {11, "11 disks read.", "ディスク 11 枚を読みました."},
        {-1, "-1 disks read.", "ディスク -1 枚を読みました."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(put(e, Language::English, Charset::Utf8, {row.count, "."}), row.english);
        EXPECT_EQ(put(e, Language::Japanese, Charset::Utf8, {row.count, "."}), row.japanese);
    }
    // A count that is not a number chooses the other form.
    EXPECT_EQ(put(e, Language::English, Charset::Utf8, {"1", "."}), "1 disks read.");
}

TEST(Format, WhatDoesNotFitIsCutShortAndTheRestIsTerminated) {
    const Entry e = made("abcdefgh{1}", "x", 1);
    EXPECT_EQ(put(e, Language::English, Charset::Utf8, {"ij"}, 5), "abcd");
    EXPECT_EQ(put(e, Language::English, Charset::Utf8, {"ij"}, 9), "abcdefgh");
    EXPECT_EQ(put(e, Language::English, Charset::Utf8, {"ij"}, 10), "abcdefghi");
    EXPECT_EQ(put(e, Language::English, Charset::Utf8, {"ij"}, 11), "abcdefghij");
    EXPECT_EQ(put(e, Language::English, Charset::Utf8, {"ij"}, 1), "");
    EXPECT_EQ(put(e, Language::English, Charset::Utf8, {"ij"}, 0), "");
}

// The reasons a person meets most are in their language; English keeps the
// system's words, and so does an error the catalogue does not know.
TEST(Format, AReasonIsTheSystemsInEnglishAndTheCataloguesInJapanese) {
    const Entry e = made("{1}", "{1}", 1);
    const int known[] = {
        ENOENT,  EACCES, EISDIR, ENOSPC, EIO, EEXIST, ENAMETOOLONG, EROFS, EFBIG, ENOTDIR, EBUSY,
    // Not every system has these.
#ifdef EDQUOT
        EDQUOT,
#endif
#ifdef ELOOP
        ELOOP,
#endif
#ifdef ETXTBSY
        ETXTBSY,
#endif
    };
    std::set<int> texts;
    for (const int error : known) {
        Id id = Id::Count;
        ASSERT_TRUE(texts::reasonText(error, &id)) << error;
        EXPECT_TRUE(texts.insert(static_cast<int>(id)).second) << "two errors share " << error;
        EXPECT_EQ(put(e, Language::English, Charset::Utf8, {Arg::reason(error)}),
                  std::strerror(error));
        EXPECT_EQ(put(e, Language::Japanese, Charset::Utf8, {Arg::reason(error)}),
                  texts::entry(id).japanese);
        const Arg reason = Arg::reason(error);
        char sjis[256];
        texts::formatForm(sjis, sizeof sjis, "{1}", Language::Japanese, Charset::ShiftJis, &reason,
                          1);
        EXPECT_STREQ(sjis, texts::japaneseShiftJis(id));
#if defined(__GLIBC__)
        // The English forms are the C library's words, so each Japanese
        // one translates the right error.
        EXPECT_STREQ(texts::entry(id).english, std::strerror(error)) << texts::entry(id).name;
#endif
    }
    Id id = Id::Count;
    EXPECT_FALSE(texts::reasonText(EINVAL, &id));
    EXPECT_EQ(put(e, Language::Japanese, Charset::Utf8, {Arg::reason(EINVAL)}),
              std::strerror(EINVAL));
}

// A text that stands for a fixed line where no person reads stands for one
// of the catalogue's fixed lines, which takes no argument the text lacks.
TEST(Catalogue, EachPersonsTextStandsForAFixedLineOrForNothing) {
    int lines = 0;
    for (const Id id : everyId()) {
        const Entry& e = texts::entry(id);
        if (e.reader != texts::Reader::Person) {
            EXPECT_EQ(e.line, Id::Count) << e.name;
            continue;
        }
        if (e.line == Id::Count) {
            continue;
        }
        const Entry& line = texts::entry(e.line);
        EXPECT_EQ(line.reader, texts::Reader::Fixed) << e.name;
        EXPECT_LE(line.arguments, e.arguments) << e.name;
        ++lines;
    }
    // The open failure, for either reason, and the usage line.
    EXPECT_EQ(lines, 3);
}

// What a stream gets for a text: a pipe the fixed line, its bytes written
// here as scripts have always read them, in English even where the stream's
// language is another; a person the text, in Japanese here; a text for a
// person alone, nothing on a pipe.
TEST(Sink, APipeGetsTheFixedLineAPersonTheText) {
    const std::string openFailed =
        "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x83\x49\x81\x5B\x83\x76\x83\x93"
        "\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1.\n";
    const std::string recognised = "\x82\xF0\x94\x46\x8E\xAF\x82\xB5\x82\xDC\x82\xB5\x82\xBD.\n";
    const std::string noEntry = std::strerror(ENOENT);
    const struct {
        const char* what;
        Id text;
        std::vector<Arg> args;
        std::string piped;
        std::string person;  // Japanese, UTF-8
    } cases[] = {
        {"an image that does not open",
         Id::CannotOpen,
         {"a.d88", Arg::reason(ENOENT)},
         openFailed,
         "エラー: a.d88 を開けません: そのようなファイルやディレクトリはありません\n"},
        {"a pipe as the image",
         Id::CannotOpenPipe,
         {"p"},
         openFailed,
         "エラー: p を開けません: パイプです（イメージはファイルで指定します）\n"},
        {"a file not created",
         Id::CannotCreate,
         {"MUS15", Arg::reason(ENOENT)},
         "error: cannot create MUS15: " + noEntry + "\n",
         "エラー: MUS15 を作成できません: そのようなファイルやディレクトリはありません\n"},
        {"standard output",
         Id::CannotWrite,
         {Arg::of(Id::StandardOutputName), Arg::reason(ENOENT)},
         "error: cannot write standard output: " + noEntry + "\n",
         "エラー: 標準出力 に書き込めません: そのようなファイルやディレクトリはありません\n"},
        {"a block that broke off",
         Id::ShortRead,
         {Arg::of(Id::BlockMaster), 512, 25600},
         "warning: master MUS block: only 512 of 25600 bytes could be read\n",
         "警告: マスターの MUS ブロック: 25600 バイト中 512 バイトしか読めませんでした\n"},
        {"nothing of a block",
         Id::BlockUnreadableNothing,
         {Arg::of(Id::BlockData), 17408},
         "error: data MUS block: 0 of 17408 bytes could be read; stopping\n",
         "エラー: データの MUS ブロック: 17408 バイトのうち 1 "
         "バイトも読めないため、処理を中止します\n"},
        {"nothing of PROG",
         Id::UnreadableNothing,
         {"PROG", 19456, "PROG"},
         "warning: PROG: 0 of 19456 bytes could be read; PROG not written\n",
         "警告: PROG: 19456 バイトのうち 1 バイトも読めないため、PROG は書き出しません\n"},
        {"a usage reason",
         Id::TooManyImages,
         {16},
         "error: at most 16 images are read in one run\n",
         "エラー: 1 回に読み込めるイメージは 16 個までです\n"},
        {"the usage line",
         Id::UsageLine,
         {Arg::shown("qe", "/bin/qe")},
         "Usage: /bin/qe [d88file]\n",
         "使い方: qe [オプション]... イメージ...\n"},
        {"the pointer to the help",
         Id::UsageHint,
         {"qe"},
         "",
         "オプションの一覧は「qe --help」で表示します。\n"},
        {"a disk recognised",
         Id::LineMasterDisk,
         {},
         "DISK 1 (MASTER DISK) " + recognised,
         "DISK 1 (MASTER DISK) を認識しました.\n"},
        {"a file cut", Id::LineCutting, {"MUS05"}, "cutting ... MUS05\n", "cutting ... MUS05\n"},
    };
    for (const auto& c : cases) {
        MemoryMessages messages;
        messages.errForm = {false, false, Language::Japanese};
        messages.outForm = {true, true, Language::Japanese};
        const std::size_t n = c.args.size();
        const Arg* a = c.args.data();
        // Up to three arguments, as every case here has.
        const auto sayOn = [&](console::Stream stream) {
            switch (n) {
                case 0:
                    messages.say(stream, c.text);
                    break;
                case 1:
                    messages.say(stream, c.text, {a[0]});
                    break;
                case 2:
                    messages.say(stream, c.text, {a[0], a[1]});
                    break;
                default:
                    messages.say(stream, c.text, {a[0], a[1], a[2]});
                    break;
            }
        };
        sayOn(console::Stream::Err);
        sayOn(console::Stream::Out);
        EXPECT_EQ(messages.err, c.piped) << c.what;
        EXPECT_EQ(messages.out, c.person) << c.what;
    }
}

// The summary tells a MUS block by the name the reader's layout gives it,
// and a pipe's warning of a block that broke off is its English form: the
// two must be the same words.
TEST(Catalogue, TheBlocksAreNamedInEnglishAsTheLayoutNamesThem) {
    EXPECT_STREQ(texts::entry(Id::BlockMaster).english, title::kMasterBlock.what);
    EXPECT_STREQ(texts::entry(Id::BlockData).english, title::kDataBlock.what);
}

}  // namespace
