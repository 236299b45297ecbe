#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "words/texts.h"
#include "words/texts_shift_jis.h"

namespace texts {

static_assert(sizeof generated::kJapanese / sizeof generated::kJapanese[0] == kCount,
              "words/texts_shift_jis.h is not current: run scripts/make-texts.sh");

#ifdef QUOMBEL_PAGE_TEXTS
// The page's forms: the command's own texts are empty there, as in its
// catalogue.
constexpr std::array<const char*, kCount> pageForms() {
    std::array<const char*, kCount> out{};
    for (int k = 0; k < kCount; ++k) {
        out[static_cast<std::size_t>(k)] =
            commandOnly(static_cast<Id>(k)) ? "" : generated::kJapanese[k].shiftJis;
    }
    return out;
}
constexpr std::array<const char*, kCount> kPageForms = pageForms();

const char* japaneseShiftJis(Id id) {
    return kPageForms[static_cast<std::size_t>(id)];
}
#else
const char* japaneseShiftJis(Id id) {
    return generated::kJapanese[static_cast<int>(id)].shiftJis;
}
#endif

namespace {

// Appends to a caller's buffer, keeping room for the terminating NUL; what
// does not fit is dropped.
class Writer {
  public:
    Writer(char* out, int size) : out_(out), size_(size) {}
    void put(char c) {
        if (length_ + 1 < size_) {
            out_[length_++] = c;
        }
    }
    void put(const char* text) {
        for (; *text != '\0'; ++text) {
            put(*text);
        }
    }
    // Whether what is written so far ends in these bytes.
    bool endsWith(const char* bytes) const {
        const int n = static_cast<int>(std::strlen(bytes));
        return length_ >= n &&
               std::memcmp(out_ + length_ - n, bytes, static_cast<std::size_t>(n)) == 0;
    }
    int finish() {
        if (size_ > 0) {
            out_[length_] = '\0';
        }
        return length_;
    }

  private:
    char* out_;
    int size_;
    int length_ = 0;
};

const char* formOf(const Entry& e, Language language, Charset charset, const Arg* args, int count) {
    // A fixed line has one form, whatever the language.
    if (language == Language::Japanese || e.reader == Reader::Fixed) {
        return charset == Charset::ShiftJis ? japaneseShiftJis(e.id) : e.japanese;
    }
    if (e.englishOne != nullptr && e.count >= 1 && e.count <= count &&
        args[e.count - 1].kind == Arg::Kind::Number && args[e.count - 1].number == 1) {
        return e.englishOne;
    }
    return e.english;
}

// How a form is put together: in a language, or as a fixed line, whose
// arguments are said in English and whose Shift_JIS form may hold Japanese
// whatever the language.
struct Way {
    Language language;
    Charset charset;
    bool line;
};

void expand(Writer& w, const char* form, Way way, const Arg* args, int count);

void putArg(Writer& w, const Arg& arg, Way way) {
    const Language language = way.language;
    const Charset charset = way.charset;
    const Way inner{language, charset, false};
    char number[32];
    switch (arg.kind) {
        case Arg::Kind::Bytes:
            if (way.line && arg.inLine != nullptr) {
                w.put(arg.inLine);
            } else if (arg.bytes != nullptr) {
                w.put(arg.bytes);
            }
            break;
        case Arg::Kind::Number:
            std::snprintf(number, sizeof number, "%lld", arg.number);
            w.put(number);
            break;
        case Arg::Kind::Hex:
            std::snprintf(number, sizeof number, "%02llX", arg.number & 0xFF);
            w.put(number);
            break;
        case Arg::Kind::Text:
            expand(w, formOf(entry(arg.text), language, charset, nullptr, 0), inner, nullptr, 0);
            break;
        case Arg::Kind::Phrase:
            if (arg.bytes != nullptr) {
                w.put(arg.bytes);
            }
            break;
        case Arg::Kind::Reason: {
            const int error = static_cast<int>(arg.number);
            Id text = Id::Count;
            // English keeps the system's own words; another language has
            // its own for the errors the catalogue knows.
            if (language != Language::English && reasonText(error, &text)) {
                expand(w, formOf(entry(text), language, charset, nullptr, 0), inner, nullptr, 0);
            } else {
                w.put(std::strerror(error));
            }
            break;
        }
    }
}

// A Shift_JIS character's first byte; its second may be any byte from 0x40,
// braces among them.
bool shiftJisLead(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Whether the text written ends in a full-width closing parenthesis or
// corner bracket, in the character set it is written in.
bool closesWithBracket(const Writer& w, Charset charset) {
    if (charset == Charset::ShiftJis) {
        return w.endsWith("\x81\x6A") || w.endsWith("\x81\x76");
    }
    return w.endsWith("\xEF\xBC\x89") || w.endsWith("\xE3\x80\x8D");
}

void expand(Writer& w, const char* form, Way way, const Arg* args, int count) {
    const Language language = way.language;
    const Charset charset = way.charset;
    const bool shiftJis =
        (language == Language::Japanese || way.line) && charset == Charset::ShiftJis;
    for (const char* p = form; *p != '\0'; ++p) {
        if (shiftJis && shiftJisLead(*p) && p[1] != '\0') {
            w.put(*p);
            w.put(*++p);
            continue;
        }
        if (*p != '{') {
            w.put(*p);
            continue;
        }
        if (p[1] == '{') {
            w.put('{');
            ++p;
            continue;
        }
        const char* digit = p + 1;
        int n = 0;
        while (*digit >= '0' && *digit <= '9' && n < 1000) {
            n = n * 10 + (*digit - '0');
            ++digit;
        }
        if (digit == p + 1 || *digit != '}') {
            // Not a placeholder: the brace as it is.
            w.put(*p);
            continue;
        }
        if (n >= 1 && n <= count) {
            putArg(w, args[n - 1], way);
        }
        p = digit;
        // Japanese sets no space after a closing bracket: where a form puts
        // one after a placeholder (a disk's name, then " は"), a value that
        // ends in one takes its place.
        if (language == Language::Japanese && p[1] == ' ' && closesWithBracket(w, charset)) {
            ++p;
        }
    }
}

}  // namespace

int formatForm(char* out, int size, const char* form, Language language, Charset charset,
               const Arg* args, int count) {
    Writer w(out, size);
    expand(w, form, Way{language, charset, false}, args, count);
    return w.finish();
}

int format(char* out, int size, const Entry& text, Language language, Charset charset,
           const Arg* args, int count) {
    const bool line = text.reader == Reader::Fixed;
    Writer w(out, size);
    expand(w, formOf(text, language, charset, args, count),
           Way{line ? Language::English : language, charset, line}, args, count);
    return w.finish();
}

int format(char* out, int size, Id id, Language language, Charset charset, const Arg* args,
           int count) {
    return format(out, size, entry(id), language, charset, args, count);
}

void Phrase::clear() {
    length_ = 0;
    if (size_ > 0) {
        text_[0] = '\0';
    }
}

void Phrase::add(Id text, std::initializer_list<Arg> args) {
    length_ += format(text_ + length_, size_ - length_, text, language_, charset_, args.begin(),
                      static_cast<int>(args.size()));
}

void Phrase::bytes(const char* text) {
    const Arg arg(text);
    length_ += formatForm(text_ + length_, size_ - length_, "{1}", language_, charset_, &arg, 1);
}

void Phrase::append(const Phrase& other) {
    const Arg arg = other.arg();
    length_ += formatForm(text_ + length_, size_ - length_, "{1}", language_, charset_, &arg, 1);
}

void Phrase::trimEnd() {
    while (length_ > 0 && text_[length_ - 1] == ' ') {
        text_[--length_] = '\0';
    }
}

}  // namespace texts
