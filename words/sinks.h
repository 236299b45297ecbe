#ifndef TOOL_SINKS_H
#define TOOL_SINKS_H

#include <initializer_list>

#include "core/run_events.h"
#include "words/language.h"
#include "words/stream.h"
#include "words/texts.h"

// Where a run's messages go, and the words of its events. A sink says first
// how each of its streams is read; each text of the catalogue is then put
// together once, in that stream's language and character set, as the text
// for a person or as the fixed line a pipe gets. The command's sink writes
// on the console (tool/console_sinks.h); a page, a test or a fuzzer keeps
// the bytes in memory (words/memory_sinks.h).

// How a stream is read, which its sink knows before anything is said on it.
struct Voice {
    // A person reads it: the texts for a person, not the fixed lines.
    bool person = false;
    // The language of the tool's own texts.
    texts::Language language = texts::Language::English;
    // The bytes it takes; a pipe's are Shift_JIS, as they have always been.
    texts::Charset charset = texts::Charset::ShiftJis;
    // The width in cells a person's lines are fitted to; 0 for none.
    int columns = 0;
};

class MessageSink {
  public:
    virtual Voice voice(console::Stream stream) const = 0;
    // Takes bytes already put together in the stream's voice.
    virtual void write(console::Stream stream, const char* bytes, int length) = 0;

    texts::Language language(console::Stream stream) const { return voice(stream).language; }

    // Says a text of the catalogue as the stream's reader reads it: a person
    // the text in their language, a stream no person reads the fixed line
    // that stands for it (texts::Reader), or nothing.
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
