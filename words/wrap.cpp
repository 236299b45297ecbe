/*
 * Measures text in terminal cells and breaks it into lines. Both jobs walk the bytes alike: escape
 * sequences are stepped over first, then next reads one character with its width and break rules.
 * wrap writes straight into out and remembers the latest place for a break; when a character would
 * overflow, it goes back there and moves the tail to a new line.
 */
#include "words/wrap.h"

namespace texts {

namespace {

// One character of a text as the wrapping sees it.
struct Char {
    int bytes = 1;
    int cells = 1;
    bool wide = false;
    bool closing = false;  // no break before it
    bool opening = false;  // no break after it
    bool space = false;
    bool lineEnd = false;
};

// Marks that close or open, as code points and as Shift_JIS codes.
constexpr unsigned kClosingUnicode[] = {
    0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01, 0x30FC, 0xFF09,
    0x300D, 0x300F, 0x3011, 0x2019, 0x201D, 0x3009, 0x300B, 0x3015, 0x30FB,
};
// Holds the same marks as the Unicode table, in the same order; a mark put in only one of them
// would wrap differently by charset.
constexpr unsigned kClosingShiftJis[] = {
    0x8141, 0x8142, 0x8143, 0x8144, 0x8146, 0x8147, 0x8148, 0x8149, 0x815B, 0x816A,
    0x8176, 0x8178, 0x817A, 0x8166, 0x8168, 0x8172, 0x8174, 0x816C, 0x8145,
};
constexpr unsigned kOpeningUnicode[] = {0xFF08, 0x300C, 0x300E, 0x3010, 0x2018,
                                        0x201C, 0x3008, 0x300A, 0x3014};
constexpr unsigned kOpeningShiftJis[] = {0x8169, 0x8175, 0x8177, 0x8179, 0x8165,
                                         0x8167, 0x8171, 0x8173, 0x816B};

template <int N>
bool oneOf(unsigned code, const unsigned (&codes)[N]) {
    for (const unsigned c : codes) {
        if (c == code) {
            return true;
        }
    }
    return false;
}

bool wideCodePoint(unsigned c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// An escape sequence: ESC [ parameters, then a final byte.
int escapeLength(const unsigned char* p) {
    if (p[0] != 0x1B || p[1] != '[') {
        return 0;
    }
    int n = 2;
    // ESC [31m gives 5: n stops on the m at index 4, which is counted too. A sequence cut off by
    // the end of the text stops at the zero, so the caller never steps past it.
    while (p[n] != '\0' && !(p[n] >= 0x40 && p[n] <= 0x7E)) {
        ++n;
    }
    return p[n] == '\0' ? n : n + 1;
}

Char ascii(unsigned char b) {
    Char c;
    c.space = b == ' ';
    c.lineEnd = b == '\n';
    c.cells = c.lineEnd ? 0 : 1;
    c.closing = b == ',' || b == '.' || b == ';' || b == ':' || b == ')' || b == ']' || b == '!' ||
                b == '?';
    c.opening = b == '(' || b == '[';
    return c;
}

Char next(const unsigned char* p, Charset charset) {
    const unsigned char b = p[0];
    if (b < 0x80) {
        return ascii(b);
    }
    Char c;
    unsigned code = b;
    if (charset == Charset::ShiftJis) {
        // A lead byte with nothing after it stays one byte of one cell, as half-width katakana do,
        // so the zero is never skipped.
        if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && p[1] != '\0') {
            c.bytes = 2;
            c.cells = 2;
            c.wide = true;
            code = (static_cast<unsigned>(b) << 8) | p[1];
            c.closing = oneOf(code, kClosingShiftJis);
            c.opening = oneOf(code, kOpeningShiftJis);
        }
        return c;
    }
    // The lead byte tells how many bytes follow. E3 80 81 has two: code goes 3, 0xC0, 0x3001, a
    // wide closing mark. The loop stops at the first byte that is no continuation, the zero
    // included, so a broken sequence takes only its own bytes.
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    code = b & (more == 3 ? 0x07 : more == 2 ? 0x0F : 0x1F);
    int i = 1;
    for (; i <= more && (p[i] & 0xC0) == 0x80; ++i) {
        code = (code << 6) | (p[i] & 0x3F);
    }
    c.bytes = i;
    c.wide = wideCodePoint(code);
    c.cells = c.wide ? 2 : 1;
    c.closing = oneOf(code, kClosingUnicode);
    c.opening = oneOf(code, kOpeningUnicode);
    return c;
}

}  // namespace

int cells(const char* text, Charset charset) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    int n = 0;
    while (*p != '\0') {
        if (const int escape = escapeLength(p); escape > 0) {
            p += escape;
            continue;
        }
        const Char c = next(p, charset);
        n += c.cells;
        p += c.bytes;
    }
    return n;
}

int wrap(const char* text, Charset charset, int columns, int hang, char* out, int size) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    int length = 0;  // of out
    int column = 0;  // cells on the line being written
    // Where the line may be broken: the place in out, and whether a space
    // there goes.
    int breakAt = -1;
    bool breakSpace = false;
    Char previous;
    // Counting the start as after a space keeps leading spaces from becoming a break.
    previous.space = true;
    auto put = [&](const unsigned char* from, int n) {
        for (int i = 0; i < n && length < size - 1; ++i) {
            out[length++] = static_cast<char>(from[i]);
        }
    };
    // Ends the line at `at` in out: what follows moves past a line end and
    // the hang.
    auto breakLine = [&](int at, bool dropSpace) {
        // Spaces on both sides of the break go. With hang 1, "ab c" broken at 2 keeps end at 2,
        // and c moves from 3 to 4, behind the line end and one space.
        int end = at;
        while (end > 0 && out[end - 1] == ' ') {
            --end;
        }
        int from = dropSpace ? at + 1 : at;
        while (from < length && out[from] == ' ') {
            ++from;
        }
        const int tail = length - from;
        const int room = 1 + hang;
        int keep = tail;
        // The tail is cut when the hang pushes it past size. A negative keep means that not even
        // the line end and the hang fit, and out stays as it is.
        if (end + room + keep > size - 1) {
            keep = size - 1 - end - room;
        }
        if (keep < 0) {
            return;
        }
        // From the end, since the tail moves right or left.
        if (end + room > from) {
            for (int i = keep - 1; i >= 0; --i) {
                out[end + room + i] = out[from + i];
            }
        } else {
            for (int i = 0; i < keep; ++i) {
                out[end + room + i] = out[from + i];
            }
        }
        out[end] = '\n';
        for (int i = 0; i < hang; ++i) {
            out[end + 1 + i] = ' ';
        }
        length = end + room + keep;
    };
    // The cells of the line out ends in.
    auto lineCells = [&]() {
        // cells reads up to a zero, so out needs one here; the next put writes over it.
        out[length] = '\0';
        int start = length;
        while (start > 0 && out[start - 1] != '\n') {
            --start;
        }
        return cells(out + start, charset);
    };
    while (*p != '\0') {
        if (const int escape = escapeLength(p); escape > 0) {
            put(p, escape);
            p += escape;
            continue;
        }
        const Char c = next(p, charset);
        if (c.lineEnd) {
            put(p, 1);
            ++p;
            column = 0;
            breakAt = -1;
            previous = Char{};
            previous.space = true;
            continue;
        }
        // A break any earlier would gain no room, as the new line starts hang cells in. Of several
        // spaces only the first is recorded, since breakLine drops the rest. The place is noted
        // ahead of the width check, so c itself can start the new line.
        if (column > hang) {
            if (c.space && !previous.space) {
                breakAt = length;
                breakSpace = true;
            } else if (!c.space && !previous.space && (c.wide || previous.wide) && !c.closing &&
                       !previous.opening) {
                breakAt = length;
                breakSpace = false;
            }
        }
        // A space never forces a break: it may run past the edge, and the break that follows trims
        // it. With columns 0 or less no line is broken.
        if (columns > 0 && !c.space && column + c.cells > columns && column > hang) {
            if (breakAt >= 0) {
                breakLine(breakAt, breakSpace);
                column = lineCells();
            }
            if (breakAt < 0 || column + c.cells > columns) {
                // No place to break, or still too long: the word is cut.
                breakLine(length, false);
                column = hang;
            }
            // The tail has moved, so an old offset into out would no longer mark the same place.
            breakAt = -1;
        }
        put(p, c.bytes);
        p += c.bytes;
        column += c.cells;
        previous = c;
    }
    if (size > 0) {
        out[length < size ? length : size - 1] = '\0';
    }
    return length;
}

}  // namespace texts
