/*
 * Turns a JSON text into a tree of Json values by recursive descent. The parsing methods share one
 * position in the text: each takes what it recognises from there and moves on, and parse calls
 * itself for the values inside objects and arrays. Failure is a plain false that travels back up
 * through the calls, after which document gives no value, so a half-filled tree is not handed out.
 */
#include "tests/support/json.h"

#include <cctype>

namespace support {

namespace {

class Parser {
  public:
    explicit Parser(const std::string& text) : s_(text) {}

    std::optional<Json> document() {
        Json value;
        if (!parse(value)) {
            return std::nullopt;
        }
        space();
        // One value has to use up the text: for "1 2" parse stops behind the 1, and the 2 left
        // over makes the whole fail.
        if (at_ != s_.size()) {
            return std::nullopt;
        }
        return value;
    }

  private:
    void space() {
        // isspace is undefined for a negative char, which a byte from 0x80 up is where char is
        // signed.
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) {
            ++at_;
        }
    }
    // Moves past word on a match and stays put otherwise, so parse can try one word after another
    // from the same spot.
    bool literal(const char* word) {
        const std::string w(word);
        if (s_.compare(at_, w.size(), w) != 0) {
            return false;
        }
        at_ += w.size();
        return true;
    }
    // Four hex digits give at most 0xFFFF, so three bytes are the longest form needed: 0xE9
    // becomes C3 A9, and 0x3042 becomes E3 81 82.
    static void utf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    bool string(std::string& out) {
        if (at_ >= s_.size() || s_[at_] != '"') {
            return false;
        }
        ++at_;
        while (at_ < s_.size() && s_[at_] != '"') {
            const char c = s_[at_++];
            // Compared unsigned, since a UTF-8 byte from 0x80 up would be negative in a signed
            // char and be refused as a control character.
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= s_.size()) {
                return false;
            }
            const char e = s_[at_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    if (at_ + 4 > s_.size()) {
                        return false;
                    }
                    const std::string hex = s_.substr(at_, 4);
                    at_ += 4;
                    char* end = nullptr;
                    const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
                    // strtoul stops at the first character that is no hex digit: for 12G4 end is
                    // two characters in, not four, and the string fails.
                    if (end != hex.c_str() + 4) {
                        return false;
                    }
                    utf8(out, static_cast<unsigned>(code));
                    break;
                }
                default:
                    return false;
            }
        }
        // The loop also ends when the text runs out, which leaves the string without its closing
        // quote.
        if (at_ >= s_.size()) {
            return false;
        }
        ++at_;
        return true;
    }
    // Expects v freshly made: the branches for false and null leave Json's defaults to supply the
    // rest. On success at_ is just behind the value.
    bool parse(Json& v) {
        space();
        if (at_ >= s_.size()) {
            return false;
        }
        const char c = s_[at_];
        if (c == '{') {
            ++at_;
            v.type = Json::Type::Object;
            space();
            // The empty object is settled before the loop, which wants a key after each comma and
            // so refuses {"a":1,}.
            if (at_ < s_.size() && s_[at_] == '}') {
                ++at_;
                return true;
            }
            for (;;) {
                space();
                std::string key;
                if (!string(key)) {
                    return false;
                }
                space();
                if (at_ >= s_.size() || s_[at_++] != ':') {
                    return false;
                }
                Json item;
                // A key given twice fails the parse rather than letting one value replace the
                // other.
                if (!parse(item) || v.fields.count(key) != 0) {
                    return false;
                }
                v.fields[key] = std::move(item);
                space();
                if (at_ < s_.size() && s_[at_] == ',') {
                    ++at_;
                    continue;
                }
                if (at_ < s_.size() && s_[at_] == '}') {
                    ++at_;
                    return true;
                }
                return false;
            }
        }
        if (c == '[') {
            ++at_;
            v.type = Json::Type::Array;
            space();
            if (at_ < s_.size() && s_[at_] == ']') {
                ++at_;
                return true;
            }
            for (;;) {
                Json item;
                // A closing bracket starts no value, so [1,] fails here.
                if (!parse(item)) {
                    return false;
                }
                v.items.push_back(std::move(item));
                space();
                if (at_ < s_.size() && s_[at_] == ',') {
                    ++at_;
                    continue;
                }
                if (at_ < s_.size() && s_[at_] == ']') {
                    ++at_;
                    return true;
                }
                return false;
            }
        }
        if (c == '"') {
            v.type = Json::Type::String;
            return string(v.text);
        }
        if (literal("true")) {
            v.type = Json::Type::Bool;
            v.boolean = true;
            return true;
        }
        if (literal("false")) {
            v.type = Json::Type::Bool;
            return true;
        }
        if (literal("null")) {
            return true;
        }
        const char* begin = s_.c_str() + at_;
        char* end = nullptr;
        v.number = std::strtod(begin, &end);
        // strtod reads as far as the number goes: at "12]" it stops two characters on, and at_
        // advances by 2. An end still at begin means there was no number.
        if (end == begin) {
            return false;
        }
        v.type = Json::Type::Number;
        at_ += static_cast<std::size_t>(end - begin);
        return true;
    }

    // Held by reference, so the text must outlive the parser; in parseJson the parser is gone
    // before the call returns.
    const std::string& s_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<Json> parseJson(const std::string& text) {
    return Parser(text).document();
}

}  // namespace support
