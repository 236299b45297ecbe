#ifndef TOOL_MEMORY_SINKS_H
#define TOOL_MEMORY_SINKS_H

#include <map>
#include <string>
#include <vector>

#include "words/sinks.h"

// Sinks that keep everything in memory, for a page, a test or a fuzzer. They
// use the heap, which the command itself never links in.

// The files of a run by name, with the order they were put in. A name can be
// made to fail, to show what a run does when a file cannot be written.
class MemoryFiles final : public FileSink {
  public:
    ReplaceResult put(const char* name, const unsigned char* data, int length) override {
        const auto refused = refusals.find(name);
        if (refused != refusals.end()) {
            return refused->second;
        }
        const auto again = refusedAgain.find(name);
        if (again != refusedAgain.end() && files.find(name) != files.end()) {
            return again->second;
        }
        if (files.find(name) == files.end()) {
            order.emplace_back(name);
        }
        files[name].assign(data, data + (length > 0 ? length : 0));
        return {};
    }

    std::map<std::string, std::vector<unsigned char>> files;
    std::vector<std::string> order;
    // Names whose put ends with the given result instead.
    std::map<std::string, ReplaceResult> refusals;
    // Names whose put, once one has been made, ends with the given result.
    std::map<std::string, ReplaceResult> refusedAgain;
};

// The two streams as bytes, each in the form chosen for it: by default for
// a program (the Shift_JIS bytes and nothing more), as a pipe gets them.
class MemoryMessages final : public MessageSink {
  public:
    struct Form {
        bool person = false;
        bool utf8 = false;
        texts::Language language = texts::Language::English;
    };
    Form outForm;
    Form errForm;
    std::string out;
    std::string err;

    Voice voice(console::Stream stream) const override {
        const Form& form = formOf(stream);
        return Voice{form.person, form.language,
                     form.utf8 ? texts::Charset::Utf8 : texts::Charset::ShiftJis, 0};
    }
    void write(console::Stream stream, const char* bytes, int length) override {
        if (length > 0) {
            (stream == console::Stream::Out ? out : err)
                .append(bytes, static_cast<std::size_t>(length));
        }
    }

  private:
    const Form& formOf(console::Stream stream) const {
        return stream == console::Stream::Out ? outForm : errForm;
    }
};

#endif
