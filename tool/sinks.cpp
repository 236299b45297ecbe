#include "tool/sinks.h"

#include <cerrno>
#include <cstdio>

#include "tool/wrap.h"

namespace {

// A text of the catalogue, already put together in both forms: the first
// argument is its Shift_JIS form, the second its UTF-8 form. Each form of
// this message prints its own argument and nothing of the other, which a
// precision of 0 leaves out; so every sink takes the form it takes for any
// message.
constexpr messages::Text kPutTogether{"%s%.0s", "%.0s%s"};

}  // namespace

void MessageSink::say(console::Stream stream, texts::Id text,
                      std::initializer_list<texts::Arg> args) {
    // Long enough for the help and any line with a path in it; a longer one
    // is cut short. One text at a time, as the command writes them.
    static char shiftJis[8192];
    static char utf8[8192];
    const texts::Language in = language(stream);
    const int count = static_cast<int>(args.size());
    texts::format(shiftJis, sizeof shiftJis, text, in, texts::Charset::ShiftJis, args.begin(),
                  count);
    texts::format(utf8, sizeof utf8, text, in, texts::Charset::Utf8, args.begin(), count);
    print(stream, kPutTogether, shiftJis, utf8);
}

void MessageSink::sayWrapped(console::Stream stream, texts::Id text,
                             std::initializer_list<texts::Arg> args, int hang) {
    sayWrappedTo(stream, text, args, columns(stream), hang);
}

void MessageSink::sayWrappedTo(console::Stream stream, texts::Id text,
                               std::initializer_list<texts::Arg> args, int width, int hang) {
    if (width <= 0) {
        say(stream, text, args);
        return;
    }
    static char shiftJis[8192];
    static char utf8[8192];
    // Room for a line end and the hang at every break.
    static char wrappedShiftJis[16384];
    static char wrappedUtf8[16384];
    const texts::Language in = language(stream);
    const int count = static_cast<int>(args.size());
    texts::format(shiftJis, sizeof shiftJis, text, in, texts::Charset::ShiftJis, args.begin(),
                  count);
    texts::format(utf8, sizeof utf8, text, in, texts::Charset::Utf8, args.begin(), count);
    texts::wrap(shiftJis, texts::Charset::ShiftJis, width, hang, wrappedShiftJis,
                sizeof wrappedShiftJis);
    texts::wrap(utf8, texts::Charset::Utf8, width, hang, wrappedUtf8, sizeof wrappedUtf8);
    print(stream, kPutTogether, wrappedShiftJis, wrappedUtf8);
}

ReplaceResult WorkingDirectoryFiles::put(const char* name, const unsigned char* data, int length) {
    if (folder_ == nullptr) {
        return replaceFile(name, data, length, images_, count_);
    }
    // One path at a time: each file is in place before the next is made.
    static char path[4096 + 16];
#if defined(_WIN32)
    const char* separator = "\\";
#else
    const char* separator = "/";
#endif
    const int n = std::snprintf(path, sizeof path, "%s%s%s", folder_, separator, name);
    if (n < 0 || n >= static_cast<int>(sizeof path)) {
        return {ReplaceOutcome::NotCreated, ENAMETOOLONG};
    }
    return replaceFile(path, data, length, images_, count_);
}
