// The tool's own texts in the user's language: a person at a terminal whose
// locale (LC_ALL, LC_MESSAGES, LANG) is Japanese reads the help, the reasons
// of errors and the error lines in Japanese, in the terminal's character
// set; everyone else, and every pipe, gets exactly the English and the
// bytes they always got. The tool runs on pseudo-terminals with its whole
// environment given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/expected_output.h"
#include "tests/support/run_on_terminal.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shift_jis.h"
#include "tool/language.h"
#include "tool/texts.h"

using fixture::Kind;
using fixture::titleDisk;
using support::TerminalOptions;
using texts::Language;

namespace {

using support::operator<<;

// What the tool takes the user's language from, set for a while in this
// process and put back as it was.
class Environment {
  public:
    explicit Environment(const std::vector<std::pair<const char*, const char*>>& values) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        for (const auto& [name, value] : values) {
            setenv(name, value, 1);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(UserLanguage, TheFirstOfLcAllLcMessagesAndLangThatIsSetSaysIt) {
    const Language en = Language::English;
    const Language ja = Language::Japanese;
    const struct {
        std::vector<std::pair<const char*, const char*>> environment;
        Language language;
    } rows[] = {
        {{}, en},
        {{{"LANG", "ja_JP.UTF-8"}}, ja},
        {{{"LANG", "ja_JP.SJIS"}}, ja},
        {{{"LANG", "ja_JP"}}, ja},
        {{{"LANG", "ja"}}, ja},
        {{{"LANG", "ja.UTF-8"}}, ja},
        {{{"LANG", "ja@modifier"}}, ja},
        {{{"LANG", "C.UTF-8"}}, en},
        {{{"LANG", "en_US.UTF-8"}}, en},
        {{{"LANG", "xx_XX.UTF-8"}}, en},
        // Another language whose code starts the same way.
        {{{"LANG", "jam_JM.UTF-8"}}, en},
        {{{"LANG", "j"}}, en},
        {{{"LANG", "JA_JP.UTF-8"}}, en},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, en},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "C"}}, ja},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, en},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "C.UTF-8"}}, ja},
        {{{"LC_MESSAGES", "C"}, {"LANG", "ja_JP.UTF-8"}}, en},
        // Set but empty is passed over.
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ja_JP.UTF-8"}}, ja},
        {{{"LC_ALL", ""}, {"LANG", ""}}, en},
    };
    for (const auto& row : rows) {
        const Environment environment(row.environment);
        std::string said;
        for (const auto& [name, value] : row.environment) {
            said += std::string(name) + "=" + value + " ";
        }
        EXPECT_EQ(language::platform::userLanguage(), row.language) << said;
    }
}

// How a terminal takes its text: from the locale's name (see
// terminal_test.cpp), UTF-8 for C, for none at all and for a name that says
// UTF-8, installed or not.
enum class Charset { Utf8, ShiftJis };

struct LocaleCase {
    const char* what;
    std::vector<std::string> environment;  // NAME=value, and nothing else
    bool japanese;
    Charset charset;
};

// Runs the tool in workDir on args with exactly the given environment and
// no other, through env -i.
support::ToolRun runIn(const LocaleCase& c, const std::vector<std::string>& args,
                       const std::string& workDir, TerminalOptions options) {
    std::vector<std::string> command{"-i"};
    command.insert(command.end(), c.environment.begin(), c.environment.end());
    command.push_back(support::toolPath());
    command.insert(command.end(), args.begin(), args.end());
    return runToolOnTerminal(command, workDir, options, "/usr/bin/env");
}

TerminalOptions terminals(bool out, bool err) {
    TerminalOptions options;
    options.stdoutTerminal = out;
    options.stderrTerminal = err;
    return options;
}

// A Japanese text as the case's terminal shows it.
std::string shown(const LocaleCase& c, const std::string& utf8) {
    return c.charset == Charset::ShiftJis ? support::toShiftJis(utf8) : utf8;
}

// A fixed message as the case's terminal shows it.
std::string fixed(const LocaleCase& c, const std::string& sjis, const std::string& utf8) {
    return c.charset == Charset::ShiftJis ? sjis : utf8;
}

const std::string kEnglishHelp = texts::entry(texts::Id::Help).english;

class Locale : public testing::TestWithParam<LocaleCase> {};

TEST_P(Locale, TheHelpIsInTheUsersLanguageAtATerminalAndInEnglishOnAPipe) {
    const LocaleCase& c = GetParam();
    support::ScratchDir work;
    const std::string usage = "Usage: " + support::toolPath() + " [d88file]\n";
    const support::ToolRun run = runIn(c, {"--help"}, work.path(), terminals(true, true));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, usage + (c.japanese ? shown(c, texts::entry(texts::Id::Help).japanese)
                                           : kEnglishHelp));
    EXPECT_EQ(run.err, "");

    const support::ToolRun piped = runIn(c, {"--help"}, work.path(), terminals(false, false));
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, usage + kEnglishHelp);
    EXPECT_EQ(piped.err, "");
}

TEST_P(Locale, TheOpenFailuresReasonIsInTheUsersLanguageTheFixedLineAsItIs) {
    const LocaleCase& c = GetParam();
    support::ScratchDir work;
    const std::string absent = work.file("absent.d88");
    const support::ToolRun run = runIn(c, {absent}, work.path(), terminals(true, true));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              fixed(c, expected::kOpenFailed, expected::utf8::kOpenFailed) +
                  (c.japanese ? shown(c, "エラー: " + absent +
                                             " を開けません: "
                                             "そのようなファイルやディレクトリはありません\n")
                              : "error: cannot open " + absent + ": No such file or directory\n"));

    const support::ToolRun piped = runIn(c, {absent}, work.path(), terminals(false, false));
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, expected::kOpenFailed);
    EXPECT_EQ(work.list(), std::vector<std::string>{});
}

TEST_P(Locale, AFileThatCannotBeWrittenIsSaidInTheUsersLanguageAtATerminal) {
    const LocaleCase& c = GetParam();
    support::ScratchDir images;
    const std::string image = images.put("m.d88", titleDisk(Kind::Master, 10).disk.bytes());
    support::ScratchDir work;
    std::filesystem::create_directory(work.file("MUS15"));
    const support::ToolRun run = runIn(c, {image}, work.path(), terminals(false, true));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, expected::masterRun());
    const std::string line = c.japanese
                                 ? shown(c, "エラー: MUS15 を作成できません: ディレクトリです\n")
                                 : "error: cannot create MUS15: Is a directory\n";
    EXPECT_EQ(run.err.substr(0, line.size()), line);

    support::ScratchDir work2;
    std::filesystem::create_directory(work2.file("MUS15"));
    const support::ToolRun piped = runIn(c, {image}, work2.path(), terminals(false, false));
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.out, expected::masterRun());
    EXPECT_EQ(piped.err, "error: cannot create MUS15: Is a directory\n");
}

INSTANTIATE_TEST_SUITE_P(
    Environments, Locale,
    testing::Values(
        // ja_JP.UTF-8 is generated where the tests run in CI.
        LocaleCase{"ja_JP UTF8", {"LANG=ja_JP.UTF-8"}, true, Charset::Utf8},
        LocaleCase{"ja_JP UTF8 in LC_ALL", {"LC_ALL=ja_JP.UTF-8"}, true, Charset::Utf8},
        // A Shift_JIS locale gets the bytes, installed or not.
        LocaleCase{"ja_JP SJIS", {"LANG=ja_JP.SJIS"}, true, Charset::ShiftJis},
        LocaleCase{"C UTF8", {"LANG=C.UTF-8"}, false, Charset::Utf8},
        LocaleCase{"C", {"LANG=C"}, false, Charset::Utf8},
        LocaleCase{"no LANG", {}, false, Charset::Utf8},
        LocaleCase{"uninstalled UTF8", {"LANG=xx_XX.UTF-8"}, false, Charset::Utf8},
        LocaleCase{"LC_ALL C UTF8 over LANG ja",
                   {"LC_ALL=C.UTF-8", "LANG=ja_JP.UTF-8"},
                   false,
                   Charset::Utf8},
        LocaleCase{"LC_MESSAGES ja over LANG C UTF8",
                   {"LC_MESSAGES=ja_JP.UTF-8", "LANG=C.UTF-8"},
                   true,
                   Charset::Utf8},
        LocaleCase{"LC_MESSAGES C over LANG ja",
                   {"LC_MESSAGES=C", "LANG=ja_JP.UTF-8"},
                   false,
                   Charset::Utf8},
        LocaleCase{"empty LC_ALL and LC_MESSAGES passed over",
                   {"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"},
                   true,
                   Charset::Utf8}),
    support::CaseName());

}  // namespace
