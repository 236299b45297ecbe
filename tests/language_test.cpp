// The tool's own texts in the user's language: a person at a terminal whose
// locale (LC_ALL, LC_MESSAGES, LANG) is Japanese reads the help, the reasons
// of errors, the error lines of the output files, the summary with its
// verdict and the disk maps in Japanese, in the terminal's character set;
// everyone else, and every pipe, gets exactly the English and the bytes they
// always got. The tool runs on pseudo-terminals with its whole environment
// given.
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
#include "words/language.h"
#include "words/texts.h"

using fixture::Bytes;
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

// The help, as the catalogue has it, in a language.
std::string help(texts::Language language) {
    char text[8192];
    const texts::Arg platform[] = {"-h, --help         ", "./", "quombel-extract"};
    texts::format(text, sizeof text, texts::Id::Help, language, texts::Charset::Utf8, platform, 3);
    return text;
}

class Locale : public testing::TestWithParam<LocaleCase> {};

TEST_P(Locale, TheHelpIsInTheUsersLanguageAtATerminalAndInEnglishOnAPipe) {
    const LocaleCase& c = GetParam();
    support::ScratchDir work;
    const support::ToolRun run = runIn(c, {"--help"}, work.path(), terminals(true, true));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.japanese ? shown(c, help(texts::Language::Japanese))
                                  : help(texts::Language::English));
    EXPECT_EQ(run.err, "");

    const support::ToolRun piped = runIn(c, {"--help"}, work.path(), terminals(false, false));
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, help(texts::Language::English));
    EXPECT_EQ(piped.err, "");
}

// At a terminal only the person's line, once; a pipe keeps the fixed line.
TEST_P(Locale, TheOpenFailureIsSaidOnceInTheUsersLanguagePipesKeepTheFixedLine) {
    const LocaleCase& c = GetParam();
    support::ScratchDir work;
    const std::string absent = work.file("absent.d88");
    const support::ToolRun run = runIn(c, {absent}, work.path(), terminals(true, true));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.japanese
                           ? shown(c, "エラー: " + absent +
                                          " を開けません: "
                                          "そのようなファイルやディレクトリはありません\n")
                           : "error: cannot open " + absent + ": No such file or directory\n");

    const support::ToolRun piped = runIn(c, {absent}, work.path(), terminals(false, false));
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, expected::kOpenFailed);
    EXPECT_EQ(work.list(), std::vector<std::string>{});

    // Beside an image that opens: the fixed lines of standard output in the
    // terminal's form, and standard error without the open failure's.
    support::ScratchDir images;
    const std::string image = images.put("m.d88", titleDisk(Kind::Master, 10).disk.bytes());
    const support::ToolRun both = runIn(c, {absent, image}, work.path(), terminals(true, true));
    EXPECT_EQ(both.out, fixed(c, expected::kMaster, expected::utf8::kMaster) +
                            expected::cutting("PROG") + expected::cuttingMus(12, 23));
    EXPECT_EQ(both.err.find(expected::kOpenFailed), std::string::npos) << both.err;
    EXPECT_EQ(both.err.find(expected::utf8::kOpenFailed), std::string::npos) << both.err;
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

// A master disk with a sector marked bad in PROG, as --map shows it after
// the summary; the map's drawing is the same in every language.
Bytes masterWithABadSector() {
    fixture::TitleDisk disk = titleDisk(Kind::Master, 10);
    disk.disk.tracks[3][1].status = 0xB0;  // track 3, R 2
    return disk.disk.bytes();
}

const std::string kMapDrawing =
    "       0\n"
    "  cyl  012345678\n"
    "   0.1  LP    MM\n"
    "   0.2  PP    MM\n"
    "   0.3  PP    MM\n"
    "   0.4  PP    MM\n"
    "   0.5  PP    MM\n"
    "   1.1  PP   MMM\n"
    "   1.2  BP   MMM\n"
    "   1.3  PP   MMM\n"
    "   1.4  PP   MMM\n"
    "   1.5  PP   MMM\n";

// The same in Japanese: the rows' labels as wide as the column's.
const std::string kMapDrawingJapanese =
    "            0\n"
    "  シリンダ  012345678\n"
    "        0.1  LP    MM\n"
    "        0.2  PP    MM\n"
    "        0.3  PP    MM\n"
    "        0.4  PP    MM\n"
    "        0.5  PP    MM\n"
    "        1.1  PP   MMM\n"
    "        1.2  BP   MMM\n"
    "        1.3  PP   MMM\n"
    "        1.4  PP   MMM\n"
    "        1.5  PP   MMM\n";

const std::string kSummaryAndMapEnglish =
    "summary: MUS01 to MUS11 were not written: the image holds no data or user disk; PROG "
    "holds a sector marked bad (track 3, C 1, H 1, R 2, N 3)\n"
    "summary: 1 disk read: disk 1 master\n"
    "summary: 13 files written: PROG, MUS12 to MUS23 from disk 1\n"
    "summary: MUS01 to MUS11: not written, the image holds no data or user disk\n"
    "summary: PROG: sector track 3, C 1, H 1, R 2, N 3 of disk 1 is marked bad (status 0xB0, data "
    "CRC error)\n"
    "\n"
    "map of disk 1, master: cylinders 0 to 8\n" +
    kMapDrawing +
    "  45 records, 0 not used by the title (.)\n"
    "  used: 1 label (L), 19 PROG (P), 25 master MUS (M)\n"
    "  1 bad (B)\n"
    "\n"
    "legend: L label  P PROG  M master MUS  D data MUS\n"
    "        . not used by the title  X missing  B marked bad  E marked deleted\n"
    "        S short  + long  2 repeated ID  # records not drawn  blank: no record\n"
    "        rows: side.R (0.1 is side 0, sector R 1); columns: cylinders\n";

const std::string kSummaryAndMapJapanese =
    "まとめ: MUS01～MUS11 は書き出していません: "
    "イメージにデータディスクもユーザーディスクもありません。PROG "
    "に不良の印が付いたセクタがあります（トラック 3, C 1, H 1, R 2, N 3）\n"
    "まとめ: ディスク 1 枚を読みました: ディスク 1 はマスター\n"
    "まとめ: 13 個のファイルを書き出しました: PROG、MUS12～MUS23 はディスク 1 から\n"
    "まとめ: MUS01～MUS11: イメージにデータディスクもユーザーディスクもないので書き出していません\n"
    "まとめ: PROG: ディスク 1 のトラック 3, C 1, H 1, R 2, N 3 "
    "のセクタに不良の印があります（ステータス 0xB0、データの CRC エラー）\n"
    "\n"
    "ディスク 1（マスター）のマップ: シリンダ 0～8\n" +
    kMapDrawingJapanese +
    "  レコード 45 個、うちタイトルが使わないもの 0 個（.）\n"
    "  使用: ラベル 1 個（L）、PROG 19 個（P）、マスター MUS 25 個（M）\n"
    "  不良 1 個（B）\n"
    "\n"
    "凡例: L ラベル  P PROG  M マスター MUS  D データ MUS\n"
    "      . タイトルが使わない  X 欠落  B 不良の印  E 削除の印\n"
    "      S 短い  + 長い  2 重複した ID  # 描いていないレコード  空白: レコードなし\n"
    "      行: サイド.R（0.1 はサイド 0 のセクタ R 1）、列: シリンダ\n";

TEST_P(Locale, TheSummaryItsVerdictAndTheMapAreInTheUsersLanguage) {
    LocaleCase c = GetParam();
    c.environment.push_back("NO_COLOR=1");
    support::ScratchDir images;
    const std::string image = images.put("m.d88", masterWithABadSector());
    support::ScratchDir work;
    const support::ToolRun run = runIn(c, {"--map", image}, work.path(), terminals(true, true));
    EXPECT_EQ(run.status, 0);
    const std::string out = fixed(c, expected::kMaster, expected::utf8::kMaster) +
                            expected::cutting("PROG") + expected::cuttingMus(12, 23);
    // One terminal each: standard error holds the summary and the map alone.
    EXPECT_EQ(run.out, out);
    // The verdict, the summary's first line, comes again after the map.
    const std::string& summaryAndMap = c.japanese ? kSummaryAndMapJapanese : kSummaryAndMapEnglish;
    const std::string verdict = summaryAndMap.substr(0, summaryAndMap.find('\n') + 1);
    EXPECT_EQ(run.err, c.japanese ? shown(c, summaryAndMap + verdict) : summaryAndMap + verdict);

    // Into pipes, no summary and the English map after what a pipe always got.
    support::ScratchDir work2;
    const support::ToolRun piped =
        runIn(c, {"--map", image}, work2.path(), terminals(false, false));
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, expected::masterRun());
    EXPECT_EQ(piped.err, kSummaryAndMapEnglish.substr(kSummaryAndMapEnglish.find("\nmap of ")));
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

// The summary, its verdict first, for a person whose language is Japanese:
// each line as a Japanese user reads it, the file names and the sectors'
// numbers as they are. Under a Shift_JIS locale the same in its bytes; into
// pipes nothing of it, as in every language.
fixture::Disk blankDisk() {
    return fixture::formattedDisk(20);
}

Bytes masterAndData() {
    return fixture::image({titleDisk(Kind::Master, 10).disk, titleDisk(Kind::Data, 20).disk});
}

// Inside the data block's fourth sector, 500 bytes into its data.
Bytes truncatedInTheDataBlock() {
    const fixture::TitleDisk master = titleDisk(Kind::Master, 10);
    Bytes image = masterAndData();
    image.resize(master.disk.bytes().size() + 0x2B0 + 16 + 1024 + 3 * (16 + 1024) + 16 + 500);
    return image;
}

Bytes withoutMasterBlock() {
    fixture::TitleDisk master = titleDisk(Kind::Master, 10);
    master.disk.tracks.erase(13);
    return fixture::image({master.disk, titleDisk(Kind::Data, 20).disk});
}

Bytes withoutProg() {
    fixture::TitleDisk master = titleDisk(Kind::Master, 10);
    auto& track2 = master.disk.tracks[2];
    track2.erase(track2.begin() + 1);
    return master.disk.bytes();
}

Bytes markedSectors() {
    fixture::TitleDisk master = titleDisk(Kind::Master, 10);
    fixture::TitleDisk data = titleDisk(Kind::Data, 20);
    master.disk.tracks[3][1].status = 0xB0;    // track 3, R 2: in PROG
    master.disk.tracks[14][0].deleted = 0x10;  // track 14, R 1: MUS17 and MUS18
    data.disk.tracks[62][0].status = 0xA0;     // track 62, R 1: MUS01 and MUS02
    data.disk.tracks[62][0].deleted = 0x10;
    return fixture::image({master.disk, data.disk});
}

struct JapaneseCase {
    const char* what;
    Bytes image;
    int status;
    std::string err;  // the whole of standard error, in UTF-8
};

class JapaneseSummary : public testing::TestWithParam<JapaneseCase> {};

const LocaleCase kJapaneseUtf8{"ja_JP UTF8", {"LANG=ja_JP.UTF-8"}, true, Charset::Utf8};
const LocaleCase kJapaneseShiftJis{"ja_JP SJIS", {"LANG=ja_JP.SJIS"}, true, Charset::ShiftJis};

TEST_P(JapaneseSummary, SaysWhatTheRunDidInJapanese) {
    const JapaneseCase& c = GetParam();
    support::ScratchDir images;
    const std::string image = images.put("img.d88", c.image);
    for (const LocaleCase* locale : {&kJapaneseUtf8, &kJapaneseShiftJis}) {
        support::ScratchDir work;
        const support::ToolRun run = runIn(*locale, {image}, work.path(), terminals(false, true));
        EXPECT_EQ(run.status, c.status) << locale->what;
        EXPECT_EQ(run.err, shown(*locale, c.err)) << locale->what;
    }
    support::ScratchDir work;
    const support::ToolRun piped =
        runIn(kJapaneseUtf8, {image}, work.path(), terminals(false, false));
    EXPECT_EQ(piped.status, c.status);
    EXPECT_EQ(piped.err.find("summary"), std::string::npos);
    EXPECT_EQ(piped.err.find("\xE3"), std::string::npos) << "no Japanese of the tool's own";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JapaneseSummary,
    testing::Values(
        JapaneseCase{
            "master and data disk", masterAndData(), 0,
            "まとめ: 24 個のファイルはすべて完全です\n"
            "まとめ: ディスク 2 枚を読みました: ディスク 1 はマスター、ディスク 2 はデータ\n"
            "まとめ: 24 個のファイルを書き出しました: PROG、MUS12～MUS23 はディスク 1 "
            "から、MUS01～MUS11 はディスク 2 から\n"},
        JapaneseCase{"master disk only", titleDisk(Kind::Master, 10).disk.bytes(), 0,
                     "まとめ: MUS01～MUS11 は書き出していません: "
                     "イメージにデータディスクもユーザーディスクもありません\n"
                     "まとめ: ディスク 1 枚を読みました: ディスク 1 はマスター\n"
                     "まとめ: 13 個のファイルを書き出しました: PROG、MUS12～MUS23 はディスク 1 "
                     "から\n"
                     "まとめ: MUS01～MUS11: "
                     "イメージにデータディスクもユーザーディスクもないので書き出していません\n"},
        JapaneseCase{
            "truncated image", truncatedInTheDataBlock(), 0,
            "警告: データの MUS ブロック: 17408 バイト中 3572 バイトしか読めませんでした\n"
            "まとめ: ディスク 2 は末尾の 14044 バイトが欠けています。MUS05～MUS11 "
            "が不完全です: 9653 バイト中 9507 バイトが欠けています（ディスク 2 "
            "のトラック 62, C 31, H 0, R 4, N 3 のセクタのデータが足りません）\n"
            "まとめ: ディスク 2 枚を読みました: ディスク 1 はマスター、ディスク 2 はデータ\n"
            "まとめ: 24 個のファイルを書き出しました: PROG、MUS12～MUS23 はディスク 1 "
            "から、MUS01～MUS11 はディスク 2 から\n"
            "まとめ: データの MUS ブロック（ディスク 2）: 17408 バイト中 3572 "
            "バイトを読んだところで途切れました: トラック 62, C 31, H 0, R 4, N 3 "
            "のセクタのデータが足りません\n"
            "まとめ:   MUS01～MUS04: 完全です\n"
            "まとめ:   MUS05: 1088 バイト中 146 バイトを読みました（残りはゼロです）\n"
            "まとめ:   MUS06～MUS11: 何も読めませんでした（すべてゼロです）\n"},
        JapaneseCase{
            "master block missing", withoutMasterBlock(), 1,
            "エラー: マスターの MUS ブロック: 25600 バイトのうち 1 バイトも読めないため、処理を中止"
            "します\n"
            "まとめ: MUS12～MUS23 は書き出していません: マスターの MUS "
            "ブロックを読めませんでした（ディスク 1 のトラック 13, C 6, H 1, R 1, N 3 "
            "のセクタがありません）。MUS01～MUS11 は書き出していません: "
            "データディスクかユーザーディスクより前で実行が止まりました\n"
            "まとめ: ディスク 2 枚のうち 1 枚を読みました: ディスク 1 はマスター\n"
            "まとめ: ディスク 1 で止まりました: マスターの MUS "
            "ブロックを読めませんでした: トラック 13, C 6, H 1, R 1, N 3 "
            "のセクタがありません\n"
            "まとめ: 1 個のファイルを書き出しました: PROG はディスク 1 から\n"
            "まとめ: MUS12～MUS23: マスターの MUS "
            "ブロックを読めなかったので書き出していません\n"
            "まとめ: MUS01～MUS11: "
            "データディスクかユーザーディスクより前で実行が止まったので書き出していません"
            "\n"},
        JapaneseCase{
            "PROG missing", withoutProg(), 0,
            "警告: PROG: 19456 バイトのうち 1 バイトも読めないため、PROG は書き出しません\n"
            "まとめ: PROG は書き出していません: 最初のセクタを読めませんでした: "
            "トラック 2, C 1, H 0, R 2, N 3 のセクタがありません。MUS01～MUS11 "
            "は書き出していません: イメージにデータディスクもユーザーディスクもありません\n"
            "まとめ: ディスク 1 枚を読みました: ディスク 1 はマスター\n"
            "まとめ: 12 個のファイルを書き出しました: MUS12～MUS23 はディスク 1 から\n"
            "まとめ: PROG: ディスク 1 "
            "にある最初のセクタを読めなかったので書き出していません: トラック 2, C 1, "
            "H 0, R 2, N 3 のセクタがありません\n"
            "まとめ: MUS01～MUS11: "
            "イメージにデータディスクもユーザーディスクもないので書き出していません\n"},
        JapaneseCase{
            "marked sectors", markedSectors(), 0,
            "まとめ: PROG、MUS01、MUS02、MUS17 と MUS18 "
            "に不良または削除の印が付いたセクタが 3 個あります。MUS01～MUS11 "
            "の場所を決めるデータの MUS "
            "ブロックのディレクトリが、不良と削除の印が付いたセクタにあり"
            "ます（ディスク 2 のトラック 62, C 31, H 0, R 1, N 3）\n"
            "まとめ: ディスク 2 枚を読みました: ディスク 1 はマスター、ディスク 2 はデータ\n"
            "まとめ: 24 個のファイルを書き出しました: PROG、MUS12～MUS23 はディスク 1 "
            "から、MUS01～MUS11 はディスク 2 から\n"
            "まとめ: PROG: ディスク 1 のトラック 3, C 1, H 1, R 2, N 3 "
            "のセクタに不良の印があります（ステータス 0xB0、データの CRC エラー）\n"
            "まとめ: MUS17、MUS18: ディスク 1 のトラック 14, C 7, H 0, R 1, N 3 "
            "のセクタに削除の印があります\n"
            "まとめ: MUS01、MUS02: ディスク 2 のトラック 62, C 31, H 0, R 1, N 3 "
            "のセクタに不良（ステータス 0xA0、ID の CRC エラー）と削除の印があります\n"},
        JapaneseCase{"no title disk", fixture::image({blankDisk(), blankDisk()}), 0,
                     "まとめ: イメージにタイトルのディスクがありません（ディスク 2 "
                     "枚を読みました）。何も書き出していません\n"},
        JapaneseCase{"not a D88 image", fixture::pattern(5000, 3), 0,
                     "まとめ: イメージは D88 イメージではありません。何も書き出していません\n"}),
    support::CaseName());

// Several images, one of them not there, and a file that cannot be written:
// the disks named by their image, and the error line in Japanese too.
TEST(JapaneseSummaryOf, SeveralImagesAndAFileNotWritten) {
    support::ScratchDir images;
    const std::string master = images.put("a.d88", titleDisk(Kind::Master, 10).disk.bytes());
    const std::string data = images.put("c.d88", titleDisk(Kind::Data, 20).disk.bytes());
    const std::string absent = images.file("b.d88");
    support::ScratchDir work;
    std::filesystem::create_directory(work.file("MUS15"));
    const support::ToolRun run =
        runIn(kJapaneseUtf8, {master, absent, data}, work.path(), terminals(false, true));
    EXPECT_EQ(run.status, 1);
    // Each disk named with its file's name once, in the list of disks, and
    // no space after its closing bracket.
    const std::string first = "ディスク 1（a.d88 の 1 枚目）";
    const std::string second = "ディスク 2（c.d88 の 1 枚目）";
    EXPECT_EQ(run.err,
              "エラー: MUS15 を作成できません: ディレクトリです\n"
              "エラー: " +
                  absent +
                  " を開けません: そのようなファイルやディレクトリはありません\n"
                  "まとめ: b.d88 を開けませんでした: "
                  "そのようなファイルやディレクトリはありません。MUS15 は書き出していません: "
                  "作成できません: ディレクトリです\n"
                  "まとめ: 3 個のイメージのうち 2 個からディスク 2 枚を読みました: " +
                  first + "はマスター、" + second +
                  "はデータ\n"
                  "まとめ: 23 個のファイルを書き出しました: PROG、MUS12～MUS14、MUS16～MUS23 は"
                  "ディスク 1 から、MUS01～MUS11 はディスク 2 から\n"
                  "まとめ: MUS15: 書き出していません（上のエラーを参照）\n");
}

}  // namespace
