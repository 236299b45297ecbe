#include "words/sinks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "words/wrap.h"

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

namespace {

using console::Stream;

// A person at a terminal reads the failure in their language; a pipe gets
// the fixed line, which is the text's English form.
void cannot(MessageSink& messages, messages::Text fixed, texts::Id text, const char* name,
            int error) {
    if (messages.forPerson(Stream::Err)) {
        messages.say(Stream::Err, text, {name, texts::Arg::reason(error)});
    } else {
        messages.print(Stream::Err, fixed, name, std::strerror(error));
    }
}

// What a read read, as a person at a terminal reads it.
texts::Arg runWords(title::RunId run) {
    switch (run) {
        case title::RunId::MasterBlock:
            return texts::Arg::of(texts::Id::BlockMaster);
        case title::RunId::DataBlock:
            return texts::Arg::of(texts::Id::BlockData);
        case title::RunId::Prog:
            break;
    }
    return texts::Arg(title::kProg.name);
}

}  // namespace

void reportFailure(MessageSink& messages, const char* name, const ReplaceResult& result) {
    switch (result.outcome) {
        case ReplaceOutcome::Replaced:
            break;
        case ReplaceOutcome::NotCreated:
            cannot(messages, messages::kCannotCreate, texts::Id::CannotCreate, name, result.error);
            break;
        case ReplaceOutcome::NotWritten:
            cannot(messages, messages::kCannotWrite, texts::Id::CannotWrite, name, result.error);
            break;
        case ReplaceOutcome::NotReplaced:
            cannot(messages, messages::kCannotReplace, texts::Id::CannotReplace, name,
                   result.error);
            break;
        case ReplaceOutcome::IsImage:
            if (messages.forPerson(Stream::Err)) {
                messages.say(Stream::Err, texts::Id::IsImage, {name});
            } else {
                messages.print(Stream::Err, messages::kIsImage, name);
            }
            break;
    }
}

void SaidEvents::imageNotOpened(const char* path, int error) {
    messages_.print(Stream::Err, messages::kOpenFailed);
    if (messages_.forPerson(Stream::Err)) {
        if (error == ESPIPE) {
            messages_.say(Stream::Err, texts::Id::CannotOpenPipe, {path});
        } else {
            messages_.say(Stream::Err, texts::Id::CannotOpen, {path, texts::Arg::reason(error)});
        }
    }
}

void SaidEvents::diskRecognised(DiskKind kind) {
    switch (kind) {
        case DiskKind::Master:
            messages_.print(Stream::Out, messages::kMasterDisk);
            break;
        case DiskKind::Data:
            messages_.print(Stream::Out, messages::kDataDisk);
            break;
        case DiskKind::User:
            messages_.print(Stream::Out, messages::kUserDisk);
            break;
        case DiskKind::Unknown:
            break;
    }
}

void SaidEvents::cutting(const char* name) {
    messages_.print(Stream::Out, messages::kCutting, name);
}

void SaidEvents::fileNotPut(const char* name, const ReplaceResult& result) {
    reportFailure(messages_, name, result);
}

void SaidEvents::readBrokeOff(title::RunId run, int got, int length) {
    if (messages_.forPerson(Stream::Err)) {
        messages_.say(Stream::Err, texts::Id::ShortRead, {runWords(run), got, length});
    } else {
        messages_.print(Stream::Err, messages::kShortRead, title::runName(run), got, length);
    }
}

void SaidEvents::fileUnreadable(title::RunId run, int got, int length) {
    const char* name = title::runName(run);
    if (messages_.forPerson(Stream::Err)) {
        if (got == 0) {
            messages_.say(Stream::Err, texts::Id::UnreadableNothing, {name, length, name});
        } else {
            messages_.say(Stream::Err, texts::Id::Unreadable, {name, got, length, name});
        }
    } else {
        messages_.print(Stream::Err, messages::kUnreadable, name, got, length, name);
    }
}

void SaidEvents::blockUnreadable(title::RunId run, int got, int length) {
    if (messages_.forPerson(Stream::Err)) {
        if (got == 0) {
            messages_.say(Stream::Err, texts::Id::BlockUnreadableNothing, {runWords(run), length});
        } else {
            messages_.say(Stream::Err, texts::Id::BlockUnreadable, {runWords(run), got, length});
        }
    } else {
        messages_.print(Stream::Err, messages::kBlockUnreadable, title::runName(run), got, length);
    }
}
