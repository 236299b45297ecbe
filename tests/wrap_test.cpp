// A person's summary fitted to the terminal's width: broken at spaces in
// English, between characters in Japanese but never before a closing mark,
// each continuation under the start of the text; on the same run at 60 and
// 80 columns, in both languages and both character sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/in_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shift_jis.h"
#include "words/wrap.h"

using fixture::Kind;
using texts::Charset;

namespace {

// The result is read back as a zero-ended string, so a row's wrapped text has to fit in 4096 bytes
// with its zero. The hang is the number of blanks before each continuation line.
std::string wrapped(const std::string& text, Charset charset, int columns, int hang) {
    char out[4096];
    texts::wrap(text.c_str(), charset, columns, hang, out, sizeof out);
    return out;
}

// Splits at newlines and leaves them out. A newline at the very end adds no empty line, but one in
// the middle does: "a\n\nb" gives "a", "" and "b". Without a last newline the rest of the text is
// the last line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Wrapping may only add or drop spaces and newlines, so a text and its wrapped form must be equal
// once both are taken out.
std::string withoutBlanks(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\n') {
            kept += c;
        }
    }
    return kept;
}

TEST(Wrap, BreaksWhereALineMayBreak) {
    // In the first row 16 columns less the hang of 9 leave 7 cells, exactly "one two"; "three
    // four" needs 10 and is broken again. In the row with the path the first line is cut at 12
    // cells, and the next holds 3 blanks and 9 characters. In the colour row "ab cd" fills all 5
    // columns only if the escape sequences count for nothing.
    const struct {
        const char* what;
        std::string text;
        int columns;
        int hang;
        std::string expected;
    } rows[] = {
        {"at spaces", "summary: one two three four\n", 16, 9,
         "summary: one two\n         three\n         four\n"},
        {"a short line unchanged", "summary: all 24 files are complete\n", 80, 9,
         "summary: all 24 files are complete\n"},
        {"no width, no break", "summary: one two three four\n", 0, 9,
         "summary: one two three four\n"},
        {"a word longer than a line is cut", "ab /a/very/long/path/name\n", 12, 3,
         "ab /a/very/l\n   ong/path/\n   name\n"},
        {"the spaces at the break go", "ab cd   ef\n", 6, 0, "ab cd\nef\n"},
        {"colours take no cells", "\x1b[0;1mab\x1b[0m cd ef\n", 5, 0,
         "\x1b[0;1mab\x1b[0m cd\nef\n"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(wrapped(row.text, Charset::Utf8, row.columns, row.hang), row.expected)
            << row.what;
    }
    // Japanese: two cells a character, a break between any two but never
    // before a closing mark or after an opening one.
    const std::string kana = wrapped("まとめ: あいうえおかきくけこ\n", Charset::Utf8, 16, 8);
    // The prefix takes 3 characters of two cells, a colon and a space, 8 in all. The other 8 of 16
    // hold four characters, so ten are split 4, 4 and 2.
    EXPECT_EQ(kana,
              "まとめ: あいうえ\n"
              "        おかきく\n"
              "        けこ\n");
    const std::string comma = wrapped("まとめ: ああああ、いい\n", Charset::Utf8, 16, 8);
    // Four characters would fill the line to 16 and leave the comma to start the next, so the
    // fourth goes down with it.
    EXPECT_EQ(comma,
              "まとめ: あああ\n"
              "        あ、いい\n");
    const std::string bracket = wrapped("まとめ: ああああ（いい）\n", Charset::Utf8, 18, 8);
    // The opening bracket would just fit, 16 cells and 2 making 18, but it may not end a line and
    // moves to the next.
    EXPECT_EQ(bracket,
              "まとめ: ああああ\n"
              "        （いい）\n");
    // Shift_JIS is broken at the same places.
    EXPECT_EQ(wrapped(support::toShiftJis("まとめ: ああああ、いい\n"), Charset::ShiftJis, 16, 8),
              support::toShiftJis(comma));
    // The half-width character takes one cell after the prefix's 8, though it is one byte in
    // Shift_JIS and three in UTF-8: cells cannot be counted from bytes.
    EXPECT_EQ(texts::cells(support::toShiftJis("まとめ: ｱ").c_str(), Charset::ShiftJis), 9);
    EXPECT_EQ(texts::cells("まとめ: ｱ", Charset::Utf8), 9);
}

// The summary of an image cut short, whose first line is long, in every
// form a person may read it.
TEST(Wrap, TheSummaryFitsSixtyAndEightyColumnsInBothLanguages) {
    support::ScratchDir images;
    fixture::Bytes bytes = fixture::image(
        {fixture::titleDisk(Kind::Master, 1).disk, fixture::titleDisk(Kind::Data, 2).disk});
    bytes.resize(bytes.size() - 6896);
    const std::string image = images.put("disks.d88", bytes);
    using Stream = OutputOptions::Stream;
    using Encoding = OutputOptions::Encoding;
    using Language = OutputOptions::Language;
    const struct {
        const char* what;
        Encoding encoding;
        Language language;
        // As many blanks as the prefix takes cells, not bytes: 9 in English and 8 in Japanese.
        std::string hang;
    } forms[] = {
        {"English", Encoding::Utf8, Language::English, "         "},
        {"Japanese UTF-8", Encoding::Utf8, Language::Japanese, "        "},
        {"Japanese Shift_JIS", Encoding::ShiftJis, Language::Japanese, "        "},
    };
    for (const auto& form : forms) {
        // One run in a fresh folder, so that it does not meet the files of the run before; only
        // the error output is returned.
        const auto run = [&](int columns) {
            support::ScratchDir work;
            LaunchOptions launch;
            launch.launch = Launch::Shell;
            // The launch options keep a bare pointer, so the string needs a name that lasts until
            // the run is over.
            const std::string folder = work.path();
            launch.folder = folder.c_str();
            OutputOptions options;
            // Standard output is the same in every form; only the error stream, where the summary
            // goes, changes.
            options.out = {OutputOptions::ForPerson::No, Encoding::ShiftJis};
            options.err = Stream{OutputOptions::ForPerson::Yes, form.encoding, form.language};
            options.err.columns = columns;
            return support::runInProcessWith({image}, options, launch).err;
        };
        const Charset charset = form.encoding == Encoding::Utf8 ? Charset::Utf8 : Charset::ShiftJis;
        const std::string prefix = form.language == Language::English ? "summary: "
                                   : charset == Charset::Utf8         ? "まとめ: "
                                                              : support::toShiftJis("まとめ: ");
        // The summary, after the warning of a run that broke off.
        const auto summaryOf = [&](const std::string& err) { return err.substr(err.find(prefix)); };
        // No width means no wrapping: this is the text the narrower runs are measured against.
        const std::string whole = summaryOf(run(0));
        // If the first line fitted in 80 cells, the wider run would need no break there and the
        // checks below could pass without testing one.
        ASSERT_GT(texts::cells(linesOf(whole).front().c_str(), charset), 80) << whole;
        for (const int columns : {60, 80}) {
            const std::string err = summaryOf(run(columns));
            EXPECT_EQ(withoutBlanks(err), withoutBlanks(whole)) << form.what << columns;
            // More lines than the unwrapped summary show that a break was really made.
            EXPECT_GT(linesOf(err).size(), linesOf(whole).size()) << form.what << columns;
            for (const std::string& line : linesOf(err)) {
                EXPECT_LE(texts::cells(line.c_str(), charset), columns) << form.what << line;
                // Searching back from position 0 can match only there, so this asks whether the
                // line begins with the prefix. Such a line has no hang to check.
                if (line.rfind(prefix, 0) == 0) {
                    continue;
                }
                // A line the break started: under the start of the text.
                EXPECT_EQ(line.rfind(form.hang, 0), 0u) << form.what << line;
                // The hang is exact: a blank after it would be one left over from the break.
                EXPECT_NE(line[form.hang.size()], ' ') << form.what << line;
                const std::string after = line.substr(form.hang.size());
                // The closing marks that may not begin a line, put into the form's own character
                // set before they are compared.
                for (const std::string mark : {"、", "。", "）", "」"}) {
                    const std::string encoded =
                        charset == Charset::Utf8 ? mark : support::toShiftJis(mark);
                    EXPECT_NE(after.rfind(encoded, 0), 0u) << form.what << line;
                }
            }
        }
    }
}

}  // namespace
