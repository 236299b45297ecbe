#include "tool/command_line.h"

#include <cstring>

namespace {

#if defined(_WIN32)
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

bool is(const char* arg, const char* option) {
    return std::strcmp(arg, option) == 0;
}

bool isHelp(const char* arg) {
    // "/?" is how Windows programs are asked for their help.
    return is(arg, "--help") || is(arg, "-h") || (kWindows && is(arg, "/?"));
}

// arg is option itself, or option=VALUE: then value points at VALUE.
bool names(const char* arg, const char* option, const char** value) {
    const std::size_t n = std::strlen(option);
    if (std::strncmp(arg, option, n) != 0) {
        return false;
    }
    if (arg[n] == '\0') {
        *value = nullptr;
        return true;
    }
    if (arg[n] == '=') {
        *value = arg + n + 1;
        return true;
    }
    return false;
}

CommandLine mistake(CommandLine::Mistake what, const char* argument) {
    CommandLine command;
    command.mistake = what;
    command.argument = argument;
    return command;
}

using Mistake = CommandLine::Mistake;

// What an option is given after it: nothing, or a file's or a folder's name
// (as the next argument, or after "=" in the option's own).
enum class Takes { Nothing, File, Folder };

// A path given twice would leave one of them unused without a word.
Mistake setOnce(const char*& path, const char* value) {
    if (path != nullptr) {
        return Mistake::RepeatedOption;
    }
    path = value;
    return Mistake::None;
}

Mistake report(CommandLine& command, const char* value) {
    // Standard output carries the messages.
    return is(value, "-") ? Mistake::ReportToStandardOutput : setOnce(command.reportPath, value);
}

Mistake verify(CommandLine& command, const char* value) {
    if (command.listCount == CommandLine::kMaxLists) {
        return Mistake::TooManyLists;
    }
    command.lists[command.listCount++] = value;
    return Mistake::None;
}

Mistake writeDat(CommandLine& command, const char* value) {
    return setOnce(command.datPath, value);
}

Mistake directory(CommandLine& command, const char* value) {
    return setOnce(command.directory, value);
}

Mistake writeImage(CommandLine& command, const char* value) {
    // The image written is made of the dumps merged.
    command.merge = true;
    return setOnce(command.writeImagePath, value);
}

template <bool CommandLine::*Flag>
Mistake flag(CommandLine& command, const char*) {
    command.*Flag = true;
    return Mistake::None;
}

// Every option of the command, once. A short name is taken as it is; a long
// one that takes a name may have it after "=" as well.
struct Option {
    const char* name;
    const char* shortName;
    Takes takes;
    Mistake (*apply)(CommandLine&, const char* value);
};

constexpr Option kOptions[] = {
    {"--report", nullptr, Takes::File, report},
    {"--directory", "-d", Takes::Folder, directory},
    {"--check", "-n", Takes::Nothing, flag<&CommandLine::checkOnly>},
    {"--summary", nullptr, Takes::Nothing, flag<&CommandLine::summary>},
    {"--map", nullptr, Takes::Nothing, flag<&CommandLine::map>},
    {"--strict", nullptr, Takes::Nothing, flag<&CommandLine::strict>},
    {"--checksums", nullptr, Takes::Nothing, flag<&CommandLine::checksums>},
    {"--verify", nullptr, Takes::File, verify},
    {"--write-dat", nullptr, Takes::File, writeDat},
    {"--merge", nullptr, Takes::Nothing, flag<&CommandLine::merge>},
    {"--write-image", nullptr, Takes::File, writeImage},
};

// The option arg names, and where its value is: after "=" (value set), or
// not there (value null). The short name's value, if any, is always the
// next argument.
const Option* optionNamed(const char* arg, const char** value) {
    for (const Option& option : kOptions) {
        if (option.shortName != nullptr && is(arg, option.shortName)) {
            *value = nullptr;
            return &option;
        }
        if (names(arg, option.name, value)) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

CommandLine::Mistake mistakeAlone(const char* arg) {
    const char* value = nullptr;
    if (is(arg, "-")) {
        return Mistake::StandardInput;
    }
    if (is(arg, "--")) {
        return Mistake::NoImage;
    }
    // An option alone, as the command takes it: one that takes nothing is
    // never given a value.
    const Option* option = optionNamed(arg, &value);
    if (option != nullptr && (option->takes != Takes::Nothing || value == nullptr)) {
        return Mistake::NoImage;
    }
    return arg[0] == '-' ? Mistake::UnknownOption : Mistake::None;
}

int commandOptionCount() {
    return static_cast<int>(sizeof kOptions / sizeof kOptions[0]);
}

OptionNames commandOption(int k) {
    return {kOptions[k].name, kOptions[k].shortName};
}

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine command;
    if (argc == 2) {
        if (isHelp(argv[1])) {
            command.action = CommandLine::Action::Help;
        } else if (is(argv[1], "--version")) {
            command.action = CommandLine::Action::Version;
        } else {
            command.action = CommandLine::Action::Extract;
            command.images[command.imageCount++] = argv[1];
        }
        return command;
    }
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = nullptr;
        const Option* option = options ? optionNamed(arg, &value) : nullptr;
        if (options && is(arg, "--")) {
            options = false;
        } else if (option != nullptr && option->takes == Takes::Nothing) {
            if (value != nullptr) {
                return mistake(Mistake::NoValueTaken, arg);
            }
            option->apply(command, nullptr);
        } else if (option != nullptr) {
            const Mistake missing =
                option->takes == Takes::Folder ? Mistake::MissingFolder : Mistake::MissingArgument;
            if (value == nullptr) {
                if (i + 1 >= argc) {
                    return mistake(missing, arg);
                }
                value = argv[++i];
            }
            if (value[0] == '\0') {
                return mistake(missing, arg);
            }
            const Mistake wrong = option->apply(command, value);
            if (wrong != Mistake::None) {
                return mistake(wrong, arg);
            }
        } else if (options && (isHelp(arg) || is(arg, "--version"))) {
            return mistake(Mistake::AloneOnly, arg);
        } else if (options && arg[0] == '-' && arg[1] != '\0') {
            return mistake(Mistake::UnknownOption, arg);
        } else if (is(arg, "-")) {
            return mistake(Mistake::StandardInput, arg);
        } else if (command.imageCount == CommandLine::kMaxImages) {
            return mistake(Mistake::TooManyImages, arg);
        } else {
            command.images[command.imageCount++] = arg;
        }
    }
    if (command.imageCount == 0) {
        return mistake(argc > 1 ? Mistake::NoImage : Mistake::None, nullptr);
    }
    command.action = CommandLine::Action::Extract;
    return command;
}
