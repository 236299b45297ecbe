// The command as a program that embeds it runs it: toolMainWith with the
// output options given on the command line, so that a test can put its
// streams on terminals and pipes of its own choosing.
//
//   quombel-options-runner OUT ERR d88file
//
// OUT and ERR are each FORPERSON:ENCODING, with FORPERSON auto, yes or no and
// ENCODING auto, sjis or utf8.
#include <cstdio>
#include <cstring>

#include "tool/output_options.h"
#include "tool/tool_main.h"

namespace {

bool parse(const char* text, OutputOptions::Stream& stream) {
    using ForPerson = OutputOptions::ForPerson;
    using Encoding = OutputOptions::Encoding;
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) {
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(colon - text);
    if (n == 4 && std::strncmp(text, "auto", n) == 0) {
        stream.forPerson = ForPerson::Auto;
    } else if (n == 3 && std::strncmp(text, "yes", n) == 0) {
        stream.forPerson = ForPerson::Yes;
    } else if (n == 2 && std::strncmp(text, "no", n) == 0) {
        stream.forPerson = ForPerson::No;
    } else {
        return false;
    }
    const char* encoding = colon + 1;
    if (std::strcmp(encoding, "auto") == 0) {
        stream.encoding = Encoding::Auto;
    } else if (std::strcmp(encoding, "sjis") == 0) {
        stream.encoding = Encoding::ShiftJis;
    } else if (std::strcmp(encoding, "utf8") == 0) {
        stream.encoding = Encoding::Utf8;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    OutputOptions options;
    if (argc != 4 || !parse(argv[1], options.out) || !parse(argv[2], options.err)) {
        std::fputs("usage: quombel-options-runner OUT ERR d88file\n", stderr);
        return 2;
    }
    char* toolArgs[] = {argv[0], argv[3], nullptr};
    const int status = toolMainWith(2, toolArgs, options);
    std::fflush(stdout);
    return status;
}
