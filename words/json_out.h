#ifndef WORDS_JSON_OUT_H
#define WORDS_JSON_OUT_H

#include <cstdarg>
#include <cstdio>
#include <cstring>

// The length of the well-formed UTF-8 sequence at s, of the left bytes there,
// or 0.
int utf8Sequence(const unsigned char* s, int left);

// Appends JSON to a fixed buffer; once something does not fit, everything
// after is dropped and the writer says it overflowed. The run report and the
// checksums' part of it are both written with it.
class JsonOut {
  public:
    JsonOut(char* out, int capacity) : out_(out), capacity_(capacity) {}

    void raw(const char* format, ...) {
        if (overflow_) {
            return;
        }
        std::va_list args;
        va_start(args, format);
        const int room = capacity_ - length_;
        const int n = std::vsnprintf(out_ + length_, static_cast<std::size_t>(room), format, args);
        va_end(args);
        if (n < 0 || n >= room) {
            overflow_ = true;
            return;
        }
        length_ += n;
    }

    // A string, escaped; bytes that are not UTF-8 become U+FFFD, so that the
    // report is always valid JSON whatever a path or a disk name holds.
    void string(const char* text, int length = -1) {
        const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
        const int n = length >= 0 ? length : static_cast<int>(std::strlen(text));
        raw("\"");
        for (int i = 0; i < n;) {
            const unsigned char c = s[i];
            if (c == '"' || c == '\\') {
                raw("\\%c", c);
                ++i;
            } else if (c < 0x20 || c == 0x7F) {
                raw("\\u%04x", c);
                ++i;
            } else if (c < 0x80) {
                raw("%c", c);
                ++i;
            } else {
                const int k = utf8Sequence(s + i, n - i);
                if (k == 0) {
                    raw("\\ufffd");
                    ++i;
                } else {
                    raw("%.*s", k, reinterpret_cast<const char*>(s + i));
                    i += k;
                }
            }
        }
        raw("\"");
    }

    // Text as it is and whole numbers, without a format: a map's cells are
    // thousands of these, and a format read for each was most of their cost.
    void text(const char* s, int n) {
        if (overflow_) {
            return;
        }
        // Room for a terminating zero too, as raw() leaves one.
        if (n >= capacity_ - length_) {
            overflow_ = true;
            return;
        }
        std::memcpy(out_ + length_, s, static_cast<std::size_t>(n));
        length_ += n;
        out_[length_] = '\0';
    }
    void text(const char* s) { text(s, static_cast<int>(std::strlen(s))); }

    void number(long long value) {
        char digits[24];
        int at = static_cast<int>(sizeof digits);
        unsigned long long left = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
        do {
            digits[--at] = static_cast<char>('0' + left % 10);
            left /= 10;
        } while (left != 0);
        if (value < 0) {
            digits[--at] = '-';
        }
        text(digits + at, static_cast<int>(sizeof digits) - at);
    }

    void boolean(bool value) { text(value ? "true" : "false"); }

    bool overflowed() const { return overflow_; }
    // The bytes written so far.
    int length() const { return length_; }
    int finish() const { return overflow_ ? -1 : length_; }

  private:
    char* out_;
    int capacity_;
    int length_ = 0;
    bool overflow_ = false;
};

#endif
