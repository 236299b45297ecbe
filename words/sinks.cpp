/*
 * Turns texts of the catalogue and the run's events into bytes on a stream. SaidEvents picks a
 * text and its arguments for an event and hands them to MessageSink, whose say and sayWrapped both
 * end in sayWrappedTo. There the sink's voice decides the language, the character set and whether
 * the text appears at all, and the formed bytes go to the sink's own write. Failures to put a file
 * in place pass through reportFailure, which can also be called without a SaidEvents.
 */
#include "words/sinks.h"

#include <cerrno>

#include "words/wrap.h"

void MessageSink::say(console::Stream stream, texts::Id text,
                      std::initializer_list<texts::Arg> args) {
    sayWrappedTo(stream, text, args, 0, 0);
}

void MessageSink::sayWrapped(console::Stream stream, texts::Id text,
                             std::initializer_list<texts::Arg> args, int hang) {
    sayWrappedTo(stream, text, args, voice(stream).columns, hang);
}

void MessageSink::sayWrappedTo(console::Stream stream, texts::Id text,
                               std::initializer_list<texts::Arg> args, int width, int hang) {
    const Voice heard = voice(stream);
    texts::Language language = heard.language;
    // shownTo can change language through the pointer, so the formatting below uses this local
    // copy and not heard.language.
    const texts::Id shown = texts::shownTo(text, heard.person, &language);
    if (shown == texts::Id::Count) {
        return;
    }
    // Long enough for the help and any line with a path in it; a longer one
    // is cut short. One text at a time, as the command writes them.
    static char formed[8192];
    // Room for a line end and the hang at every break.
    static char wrapped[16384];
    const int length = texts::format(formed, sizeof formed, shown, language, heard.charset,
                                     args.begin(), static_cast<int>(args.size()));
    // A width of 0 or less means no fitting, and hang then has no effect.
    if (width <= 0) {
        write(stream, formed, length);
        return;
    }
    // The next message overwrites both static buffers, so write has to use or copy the bytes
    // before it returns, and must not say another text while it still reads them.
    write(stream, wrapped,
          texts::wrap(formed, heard.charset, width, hang, wrapped, sizeof wrapped));
}

namespace {

using console::Stream;

// What a read read: a block by its words, which in English are the name a
// pipe has always been given.
texts::Arg runWords(title::RunId run) {
    switch (run) {
        case title::RunId::MasterBlock:
            return texts::Arg::of(texts::Id::BlockMaster);
        case title::RunId::DataBlock:
            return texts::Arg::of(texts::Id::BlockData);
        // PROG is no block, so it leaves the switch and goes by its own name.
        case title::RunId::Prog:
            break;
    }
    return texts::Arg(title::kProg.name);
}

}  // namespace

void reportFailure(MessageSink& messages, const char* name, const ReplaceResult& result) {
    using texts::Id;
    const texts::Arg reason = texts::Arg::reason(result.error);
    switch (result.outcome) {
        case ReplaceOutcome::Replaced:
            break;
        case ReplaceOutcome::NotCreated:
            messages.say(Stream::Err, Id::CannotCreate, {name, reason});
            break;
        case ReplaceOutcome::NotWritten:
            messages.say(Stream::Err, Id::CannotWrite, {name, reason});
            break;
        case ReplaceOutcome::NotReplaced:
            messages.say(Stream::Err, Id::CannotReplace, {name, reason});
            break;
        case ReplaceOutcome::IsImage:
            messages.say(Stream::Err, Id::IsImage, {name});
            break;
    }
}

void SaidEvents::imageNotOpened(const char* path, int error) {
    // ESPIPE is the error of a seek on a pipe. It has a text of its own, which gets no system
    // reason.
    if (error == ESPIPE) {
        messages_.say(Stream::Err, texts::Id::CannotOpenPipe, {path});
    } else {
        messages_.say(Stream::Err, texts::Id::CannotOpen, {path, texts::Arg::reason(error)});
    }
}

void SaidEvents::diskRecognised(DiskKind kind) {
    switch (kind) {
        case DiskKind::Master:
            messages_.say(Stream::Out, texts::Id::LineMasterDisk);
            break;
        case DiskKind::Data:
            messages_.say(Stream::Out, texts::Id::LineDataDisk);
            break;
        case DiskKind::User:
            messages_.say(Stream::Out, texts::Id::LineUserDisk);
            break;
        case DiskKind::Unknown:
            break;
    }
}

void SaidEvents::cutting(const char* name) {
    messages_.say(Stream::Out, texts::Id::LineCutting, {name});
}

void SaidEvents::fileNotPut(const char* name, const ReplaceResult& result) {
    reportFailure(messages_, name, result);
}

void SaidEvents::readBrokeOff(title::RunId run, int got, int length) {
    messages_.say(Stream::Err, texts::Id::ShortRead, {runWords(run), got, length});
}

void SaidEvents::fileUnreadable(title::RunId run, int got, int length) {
    const char* name = title::runName(run);
    if (got == 0) {
        // Arguments are matched to placeholders by position, so the name is given twice: here it
        // is {1} and {3} around the length, below {1} and {4}. Reordering them would change what
        // the catalogue's forms say.
        messages_.say(Stream::Err, texts::Id::UnreadableNothing, {name, length, name});
    } else {
        messages_.say(Stream::Err, texts::Id::Unreadable, {name, got, length, name});
    }
}

void SaidEvents::blockUnreadable(title::RunId run, int got, int length) {
    if (got == 0) {
        messages_.say(Stream::Err, texts::Id::BlockUnreadableNothing, {runWords(run), length});
    } else {
        messages_.say(Stream::Err, texts::Id::BlockUnreadable, {runWords(run), got, length});
    }
}
