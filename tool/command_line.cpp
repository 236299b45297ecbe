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

}  // namespace

CommandLine::Mistake mistakeAlone(const char* arg) {
    using Mistake = CommandLine::Mistake;
    const char* value = nullptr;
    if (is(arg, "-")) {
        return Mistake::StandardInput;
    }
    if (names(arg, "--report", &value) || names(arg, "--directory", &value) || is(arg, "-d") ||
        is(arg, "--map") || is(arg, "--strict") || is(arg, "--check") || is(arg, "-n") ||
        is(arg, "--summary") || is(arg, "--merge") || names(arg, "--write-image", &value) ||
        names(arg, "--verify", &value) || names(arg, "--write-dat", &value) ||
        is(arg, "--checksums")) {
        return Mistake::NoImage;
    }
    if (is(arg, "--")) {
        return Mistake::NoImage;
    }
    return arg[0] == '-' ? Mistake::UnknownOption : Mistake::None;
}

CommandLine parseCommandLine(int argc, char** argv) {
    using Mistake = CommandLine::Mistake;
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
        if (options && is(arg, "--")) {
            options = false;
        } else if (options && names(arg, "--report", &value)) {
            if (value == nullptr) {
                if (i + 1 >= argc) {
                    return mistake(Mistake::MissingArgument, arg);
                }
                value = argv[++i];
            }
            if (value[0] == '\0') {
                return mistake(Mistake::MissingArgument, arg);
            }
            if (is(value, "-")) {
                return mistake(Mistake::ReportToStandardOutput, arg);
            }
            if (command.reportPath != nullptr) {
                return mistake(Mistake::RepeatedOption, arg);
            }
            command.reportPath = value;
        } else if (options &&
                   (names(arg, "--verify", &value) || names(arg, "--write-dat", &value))) {
            if (value == nullptr) {
                if (i + 1 >= argc) {
                    return mistake(Mistake::MissingArgument, arg);
                }
                value = argv[++i];
            }
            if (value[0] == '\0') {
                return mistake(Mistake::MissingArgument, arg);
            }
            if (arg[2] == 'w') {
                if (command.datPath != nullptr) {
                    return mistake(Mistake::RepeatedOption, arg);
                }
                command.datPath = value;
            } else if (command.listCount == CommandLine::kMaxLists) {
                return mistake(Mistake::TooManyLists, arg);
            } else {
                command.lists[command.listCount++] = value;
            }
        } else if (options && names(arg, "--checksums", &value)) {
            if (value != nullptr) {
                return mistake(Mistake::NoValueTaken, arg);
            }
            command.checksums = true;
        } else if (options && (is(arg, "-d") || names(arg, "--directory", &value))) {
            if (value == nullptr) {
                if (i + 1 >= argc) {
                    return mistake(Mistake::MissingFolder, arg);
                }
                value = argv[++i];
            }
            if (value[0] == '\0') {
                return mistake(Mistake::MissingFolder, arg);
            }
            if (command.directory != nullptr) {
                return mistake(Mistake::RepeatedOption, arg);
            }
            command.directory = value;
        } else if (options && (names(arg, "--map", &value) || names(arg, "--strict", &value) ||
                               names(arg, "--check", &value) || names(arg, "--summary", &value))) {
            if (value != nullptr) {
                return mistake(Mistake::NoValueTaken, arg);
            }
            bool& flag = arg[2] == 'm'   ? command.map
                         : arg[2] == 'c' ? command.checkOnly
                         : arg[3] == 't' ? command.strict
                                         : command.summary;
            flag = true;
        } else if (options && is(arg, "-n")) {
            command.checkOnly = true;
        } else if (options && (isHelp(arg) || is(arg, "--version"))) {
            return mistake(Mistake::AloneOnly, arg);
        } else if (options && names(arg, "--merge", &value)) {
            if (value != nullptr) {
                return mistake(Mistake::NoValueTaken, arg);
            }
            command.merge = true;
        } else if (options && names(arg, "--write-image", &value)) {
            if (value == nullptr) {
                if (i + 1 >= argc) {
                    return mistake(Mistake::MissingArgument, arg);
                }
                value = argv[++i];
            }
            if (value[0] == '\0') {
                return mistake(Mistake::MissingArgument, arg);
            }
            if (command.writeImagePath != nullptr) {
                return mistake(Mistake::RepeatedOption, arg);
            }
            // The image written is made of the dumps merged.
            command.writeImagePath = value;
            command.merge = true;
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
