// The command's options are defined once, in its table; the help in both
// languages and both man pages must name each, and the man pages no other.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tool/command_line.h"
#include "words/texts.h"

namespace {

std::vector<OptionNames> commandOptions() {
    std::vector<OptionNames> all;
    for (int k = 0; k < commandOptionCount(); ++k) {
        all.push_back(commandOption(k));
    }
    return all;
}

// How an option is written in roff, where "-" is "\-".
std::string roff(const std::string& name) {
    std::string out;
    for (const char c : name) {
        out += c == '-' ? "\\-" : std::string(1, c);
    }
    return out;
}

// The options an entry of the man page's OPTIONS section names: every
// "\-..." word of the line after each .TP whose first word is one.
std::set<std::string> manPageOptions(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    const std::regex option(R"((\\-)+(\\-|[a-z])*)");
    const std::regex entry(R"(^\.B[IR]? (\\-))");
    std::set<std::string> names;
    std::string line;
    bool afterTp = false;
    while (std::getline(in, line)) {
        if (afterTp && std::regex_search(line, entry)) {
            for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it) {
                names.insert(it->str());
            }
        }
        afterTp = line == ".TP";
    }
    return names;
}

TEST(Options, EachIsNamedInTheHelpInBothLanguages) {
    const texts::Entry& help = texts::entry(texts::Id::Help);
    const std::vector<OptionNames> options = commandOptions();
    ASSERT_GE(options.size(), 11u);
    for (const OptionNames& option : options) {
        for (const char* name : {option.name, option.shortName}) {
            if (name == nullptr) {
                continue;
            }
            // The help names an option before its words, after spaces.
            const std::string named = std::string(" ") + name;
            EXPECT_NE(std::string(help.english).find(named), std::string::npos) << name;
            EXPECT_NE(std::string(help.japanese).find(named), std::string::npos) << name;
        }
    }
}

TEST(Options, TheManPagesNameEachAndNoOther) {
    std::set<std::string> expected = {roff("--"), roff("-h"), roff("--help"), roff("--version")};
    for (const OptionNames& option : commandOptions()) {
        expected.insert(roff(option.name));
        if (option.shortName != nullptr) {
            expected.insert(roff(option.shortName));
        }
    }
    for (const char* page : {"/doc/quombel-extract.1", "/doc/ja/quombel-extract.1"}) {
        EXPECT_EQ(manPageOptions(std::string(QUOMBEL_SOURCE_DIR) + page), expected) << page;
    }
}

}  // namespace
