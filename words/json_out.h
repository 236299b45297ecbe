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

    // A piece of the report as a format says, with the few conversions the
    // report uses (%s, %c, %d, %u, %lu, %lld, %02x and %%) put in here: the
    // report's fields went through vsnprintf one by one, a third of the
    // instructions of a run with --map --report. Any other format is left
    // to vsnprintf.
    void raw(const char* format, ...) {
        if (overflow_) {
            return;
        }
        std::va_list args;
        va_start(args, format);
        if (ownFormat(format)) {
            formatted(format, args);
        } else {
            const int room = capacity_ - length_;
            const int n =
                std::vsnprintf(out_ + length_, static_cast<std::size_t>(room), format, args);
            if (n < 0 || n >= room) {
                overflow_ = true;
            } else {
                length_ += n;
            }
        }
        va_end(args);
    }

    // A string, escaped; bytes that are not UTF-8 become U+FFFD, so that the
    // report is always valid JSON whatever a path or a disk name holds.
    void string(const char* value, int length = -1) {
        const unsigned char* s = reinterpret_cast<const unsigned char*>(value);
        const int n = length >= 0 ? length : static_cast<int>(std::strlen(value));
        text("\"", 1);
        for (int i = 0; i < n;) {
            // The bytes that go as they are, as one piece.
            int plain = i;
            while (plain < n && s[plain] >= 0x20 && s[plain] < 0x7F && s[plain] != '"' &&
                   s[plain] != '\\') {
                ++plain;
            }
            if (plain > i) {
                text(value + i, plain - i);
                i = plain;
                continue;
            }
            const unsigned char c = s[i];
            if (c == '"' || c == '\\') {
                const char escaped[2] = {'\\', static_cast<char>(c)};
                text(escaped, 2);
                ++i;
            } else if (c < 0x80) {
                // A control character, or DEL.
                const char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                text(escaped, 6);
                ++i;
            } else {
                const int k = utf8Sequence(s + i, n - i);
                if (k == 0) {
                    text("\\ufffd", 6);
                    ++i;
                } else {
                    text(value + i, k);
                    i += k;
                }
            }
        }
        text("\"", 1);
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
    static constexpr char kHex[] = "0123456789abcdef";

    // Whether every conversion of format is one formatted() puts in.
    static bool ownFormat(const char* format) {
        for (const char* f = format; *f != '\0'; ++f) {
            if (*f != '%') {
                continue;
            }
            ++f;
            if (*f == 's' || *f == 'c' || *f == 'd' || *f == 'u' || *f == '%') {
                continue;
            }
            if (f[0] == 'l' && (f[1] == 'u' || (f[1] == 'l' && f[2] == 'd'))) {
                f += f[1] == 'u' ? 1 : 2;
                continue;
            }
            if (f[0] == '0' && f[1] == '2' && f[2] == 'x') {
                f += 2;
                continue;
            }
            return false;
        }
        return true;
    }

    void formatted(const char* format, std::va_list args) {
        for (const char* f = format; *f != '\0' && !overflow_;) {
            const char* plain = f;
            while (*f != '\0' && *f != '%') {
                ++f;
            }
            if (f > plain) {
                text(plain, static_cast<int>(f - plain));
                continue;
            }
            ++f;
            char c = 0;
            switch (*f++) {
                case 's': {
                    const char* s = va_arg(args, const char*);
                    text(s != nullptr ? s : "(null)");
                    break;
                }
                case 'c':
                    c = static_cast<char>(va_arg(args, int));
                    text(&c, 1);
                    break;
                case 'd':
                    number(va_arg(args, int));
                    break;
                case 'u':
                    number(va_arg(args, unsigned));
                    break;
                case 'l':
                    if (*f++ == 'u') {
                        unsignedNumber(va_arg(args, unsigned long));
                    } else {
                        ++f;
                        number(va_arg(args, long long));
                    }
                    break;
                case '0': {
                    const unsigned value = va_arg(args, unsigned);
                    f += 2;
                    if (value > 0xFF) {
                        // Wider than two digits: printf's own way.
                        char wide[16];
                        const int n = std::snprintf(wide, sizeof wide, "%02x", value);
                        text(wide, n);
                    } else {
                        const char two[2] = {kHex[value >> 4], kHex[value & 0xF]};
                        text(two, 2);
                    }
                    break;
                }
                default:
                    text("%", 1);
                    break;
            }
        }
    }

    void unsignedNumber(unsigned long long value) {
        char digits[24];
        int at = static_cast<int>(sizeof digits);
        do {
            digits[--at] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        text(digits + at, static_cast<int>(sizeof digits) - at);
    }

    char* out_;
    int capacity_;
    int length_ = 0;
    bool overflow_ = false;
};

#endif
