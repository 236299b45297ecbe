#ifndef TOOL_SINKS_H
#define TOOL_SINKS_H

#include <cstdarg>
#include <initializer_list>

#include "d88/image_file.h"
#include "tool/console.h"
#include "tool/language.h"
#include "tool/messages.h"
#include "tool/replace_file.h"
#include "tool/texts.h"

// Where a run puts what it makes. The extraction is handed one of each: the
// command's own put files into the working directory and messages on the
// console; a page, a test or a fuzzer keeps both in memory.

// Takes each output file whole, under its name.
class FileSink {
  public:
    virtual ReplaceResult put(const char* name, const unsigned char* data, int length) = 0;

  protected:
    ~FileSink() = default;
};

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

// Files in the working directory, or in another folder when one is given,
// each put in place by replaceFile, never over any of the images being read.
class WorkingDirectoryFiles final : public FileSink {
  public:
    WorkingDirectoryFiles(const d88::FileIdentity* images, int count, const char* folder = nullptr)
        : images_(images), count_(count), folder_(folder) {}
    ReplaceResult put(const char* name, const unsigned char* data, int length) override;

  private:
    const d88::FileIdentity* images_;
    int count_;
    const char* folder_;
};

// The console layer, as console::setUp judged the streams.
class ConsoleMessages final : public MessageSink {
  public:
    bool forPerson(console::Stream stream) const override { return console::forPerson(stream); }
    texts::Language language(console::Stream stream) const override {
        return console::language(stream);
    }
    int columns(console::Stream stream) const override { return console::columns(stream); }
    void write(console::Stream stream, messages::Text format, std::va_list args) override {
        console::vprint(stream, format, args);
    }
};

#endif
