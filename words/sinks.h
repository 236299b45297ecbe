#ifndef TOOL_SINKS_H
#define TOOL_SINKS_H

#include <cstdarg>
#include <initializer_list>

#include "core/run_events.h"
#include "words/language.h"
#include "words/messages.h"
#include "words/stream.h"
#include "words/texts.h"

// Where a run's messages go, and the words of its events: each event as the
// fixed line of words/messages.h that a pipe gets, or as the catalogue's text
// for a person, in the stream's language. The command's sink writes on the
// console (tool/console_sinks.h); a page, a test or a fuzzer keeps the
// bytes in memory (words/memory_sinks.h).

// Takes each message, printf-style, for standard output or standard error.
class MessageSink {
  public:
    // Whether a person reads the stream: the summary and the open failure's
    // reason are written for one only.
    virtual bool forPerson(console::Stream stream) const = 0;
    virtual void write(console::Stream stream, messages::Text format, std::va_list args) = 0;
    // The language of the tool's own texts on the stream; a sink that does
    // not say has them in English.
    virtual texts::Language language(console::Stream) const { return texts::Language::English; }
    // The width in cells a person's lines are fitted to; 0 for none.
    virtual int columns(console::Stream) const { return 0; }

    void print(console::Stream stream, messages::Text format, ...) {
        std::va_list args;
        va_start(args, format);
        write(stream, format, args);
        va_end(args);
    }

    // Writes a text of the catalogue in the stream's language, put together
    // in both character sets so that the stream takes the one it takes for
    // every message.
    void say(console::Stream stream, texts::Id text, std::initializer_list<texts::Arg> args = {});
    // The same, broken into lines that fit the stream's width (none where it
    // has none), each line after the first indented by `hang` cells.
    void sayWrapped(console::Stream stream, texts::Id text, std::initializer_list<texts::Arg> args,
                    int hang);
    // The same within columns cells (none for 0), whatever the stream's width.
    void sayWrappedTo(console::Stream stream, texts::Id text,
                      std::initializer_list<texts::Arg> args, int columns, int hang);

  protected:
    ~MessageSink() = default;
};

// The run's events said on a message sink.
class SaidEvents final : public RunEvents {
  public:
    explicit SaidEvents(MessageSink& messages) : messages_(messages) {}
    void imageNotOpened(const char* path, int error) override;
    void diskRecognised(DiskKind kind) override;
    void cutting(const char* name) override;
    void fileNotPut(const char* name, const ReplaceResult& result) override;
    void readBrokeOff(title::RunId run, int got, int length) override;
    void fileUnreadable(title::RunId run, int got, int length) override;
    void blockUnreadable(title::RunId run, int got, int length) override;

  private:
    MessageSink& messages_;
};

// Says on standard error why a file could not be put in place; nothing when
// it was.
void reportFailure(MessageSink& messages, const char* name, const ReplaceResult& result);

#endif
