#ifndef TOOL_CONSOLE_SINKS_H
#define TOOL_CONSOLE_SINKS_H

#include "core/run_events.h"
#include "tool/console.h"
#include "tool/image_file.h"
#include "words/sinks.h"

// The command's own sinks: files in the working directory, messages on the
// console.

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
    Voice voice(console::Stream stream) const override {
        return Voice{console::person(stream), console::language(stream), console::charset(stream),
                     console::columns(stream)};
    }
    void write(console::Stream stream, const char* bytes, int length) override {
        console::write(stream, bytes, length);
    }
};

#endif
