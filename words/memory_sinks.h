#ifndef TOOL_MEMORY_SINKS_H
#define TOOL_MEMORY_SINKS_H

#include <cstdarg>
#include <cstdio>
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

    bool forPerson(console::Stream stream) const override { return formOf(stream).person; }
    texts::Language language(console::Stream stream) const override {
        return formOf(stream).language;
    }
    void write(console::Stream stream, messages::Text format, std::va_list args) override {
        const char* form = formOf(stream).utf8 ? format.utf8 : format.sjis;
        std::va_list copy;
        va_copy(copy, args);
        const int n = std::vsnprintf(nullptr, 0, form, copy);
        va_end(copy);
        if (n <= 0) {
            return;
        }
        std::string text(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), form, args);
        text.pop_back();
        (stream == console::Stream::Out ? out : err) += text;
    }

  private:
    const Form& formOf(console::Stream stream) const {
        return stream == console::Stream::Out ? outForm : errForm;
    }
};

#endif
