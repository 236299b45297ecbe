/*
 * Settles once per run how text goes to standard output and standard error, then answers questions
 * about it and writes accordingly. setUp has judge work out a state for each stream from the
 * caller's options and, where these leave something open, from the platform layer. The query
 * functions and write only read that shared state, so setUp has to come first. Before it, both
 * streams count as no terminal, with English, Shift_JIS and no width.
 */
#include "tool/console.h"

#include <cstdio>

#include "tool/console_platform.h"
#include "words/language.h"

namespace console {

namespace {

struct StreamState {
    bool terminal = false;
    bool person = false;
    platform::TerminalText text = platform::TerminalText::ShiftJis;
    texts::Language language = texts::Language::English;
    int columns = 0;
};

// Standard output at 0, standard error at 1. setUp replaces both entries whole, so nothing carries
// over from an earlier run in the same process.
StreamState streams[2];

StreamState& stateOf(Stream stream) {
    return streams[stream == Stream::Out ? 0 : 1];
}

std::FILE* fileOf(Stream stream) {
    return stream == Stream::Out ? stdout : stderr;
}

StreamState judge(Stream stream, const OutputOptions::Stream& options) {
    using ForPerson = OutputOptions::ForPerson;
    using Encoding = OutputOptions::Encoding;
    using Language = OutputOptions::Language;
    StreamState state;
    // The system is asked only where an option leaves it open: a caller that
    // decides all three never has the stream looked at nor the locale set.
    if (options.forPerson == ForPerson::Auto || options.encoding == Encoding::Auto ||
        options.language == Language::Auto) {
        // Left false when all three are decided, even at a real terminal: write then does not
        // flush standard output first, and the width comes from options.columns alone.
        state.terminal = platform::isTerminal(stream);
    }
    state.person = options.forPerson == ForPerson::Yes ||
                   (options.forPerson == ForPerson::Auto && state.terminal);
    switch (options.encoding) {
        case Encoding::ShiftJis:
            state.text = platform::TerminalText::ShiftJis;
            break;
        case Encoding::Utf8:
            state.text = platform::TerminalText::Utf8;
            break;
        case Encoding::Auto:
            state.text =
                state.terminal ? platform::terminalText() : platform::TerminalText::ShiftJis;
            break;
    }
    switch (options.language) {
        case Language::English:
            state.language = texts::Language::English;
            break;
        case Language::Japanese:
            state.language = texts::Language::Japanese;
            break;
        case Language::Auto:
            // Only a person at a terminal is spoken to in the user's
            // language: whatever reads a pipe gets what it always got.
            state.language =
                state.terminal ? language::platform::userLanguage() : texts::Language::English;
            break;
    }
    // A width given by the caller holds for a pipe too: 60 stays 60. With 0, only a person's
    // terminal is measured.
    if (options.columns > 0) {
        state.columns = options.columns;
    } else if (state.terminal && state.person) {
        state.columns = platform::columns(stream);
    }
    return state;
}

}  // namespace

void bufferStandardOutput() {
    // Static because stdout goes on using the buffer after this function returns.
    static char buffer[4096];
    std::setvbuf(stdout, buffer, platform::isTerminal(Stream::Out) ? _IOLBF : _IOFBF,
                 sizeof buffer);
}

void setUp(const OutputOptions& options) {
    stateOf(Stream::Out) = judge(Stream::Out, options.out);
    stateOf(Stream::Err) = judge(Stream::Err, options.err);
}

bool person(Stream stream) {
    return stateOf(stream).person;
}

texts::Charset charset(Stream stream) {
    return stateOf(stream).text == platform::TerminalText::ShiftJis ? texts::Charset::ShiftJis
                                                                    : texts::Charset::Utf8;
}

texts::Language language(Stream stream) {
    return stateOf(stream).language;
}

int columns(Stream stream) {
    return stateOf(stream).columns;
}

bool takesColour(Stream stream) {
    const StreamState& state = stateOf(stream);
    // The console's mode is touched only for Console text; for the other forms the test ends
    // before readEscapes, which is always false on POSIX.
    return state.text != platform::TerminalText::Console || platform::readEscapes(stream);
}

void write(Stream stream, const char* bytes, int length) {
    const StreamState& state = stateOf(stream);
    if (stream == Stream::Err && state.terminal) {
        std::fflush(stdout);
    }
    // Comes after the flush, so an empty message still brings out pending output. A negative
    // length would become a huge size_t in fwrite.
    if (length <= 0) {
        return;
    }
    if (state.text == platform::TerminalText::Console) {
        // UTF-8, and the arguments as the command takes them, UTF-8 too.
        platform::writeConsole(stream, bytes, length);
    } else {
        std::fwrite(bytes, 1, static_cast<std::size_t>(length), fileOf(stream));
    }
}

}  // namespace console
