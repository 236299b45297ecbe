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

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine command;
    if (argc == 2) {
        // "/?" is how Windows programs are asked for their help.
        if (is(argv[1], "--help") || is(argv[1], "-h") || (kWindows && is(argv[1], "/?"))) {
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
        if (options && is(arg, "--")) {
            options = false;
        } else if (options && is(arg, "--report")) {
            if (i + 1 >= argc || command.reportPath != nullptr) {
                return CommandLine{};
            }
            command.reportPath = argv[++i];
        } else if (options && is(arg, "--map")) {
            command.map = true;
        } else if (options && is(arg, "--strict")) {
            command.strict = true;
        } else if (options && is(arg, "--merge")) {
            command.merge = true;
        } else if (options && is(arg, "--write-image")) {
            if (i + 1 >= argc || command.writeImagePath != nullptr) {
                return CommandLine{};
            }
            command.writeImagePath = argv[++i];
        } else if (options && arg[0] == '-' && arg[1] != '\0') {
            // An option this command does not know, or one that stands alone.
            return CommandLine{};
        } else if (command.imageCount == CommandLine::kMaxImages) {
            CommandLine tooMany;
            tooMany.merge = command.merge;
            tooMany.tooManyImages = true;
            return tooMany;
        } else {
            command.images[command.imageCount++] = arg;
        }
    }
    // The merged image is made of the dumps only.
    if (command.imageCount == 0 || (command.writeImagePath != nullptr && !command.merge)) {
        return CommandLine{};
    }
    command.action = CommandLine::Action::Extract;
    return command;
}
