/*
 * Turns a disk name's raw bytes into zero-terminated UTF-8 in the caller's buffer. toUtf8 first
 * tests the whole name: if all of it is well-formed UTF-8 the bytes are copied, otherwise each
 * byte or pair is read as Shift_JIS and goes through Out, which encodes it and keeps the running
 * length. With QUOMBEL_NAMES_DECODED_BY_THE_PAGE defined, the test and the table are left out and
 * the bytes are copied unchanged.
 */
#include "words/disk_name.h"

#include "words/json_out.h"

#ifndef QUOMBEL_NAMES_DECODED_BY_THE_PAGE
#include "words/shift_jis_table.h"
#endif

namespace disk_name {
namespace {

#ifndef QUOMBEL_NAMES_DECODED_BY_THE_PAGE
bool isUtf8(const unsigned char* s, int length) {
    for (int i = 0; i < length;) {
        // utf8Sequence returns 0 for ASCII, so those bytes are counted here as length 1.
        const int k = s[i] < 0x80 ? 1 : utf8Sequence(s + i, length - i);
        if (k == 0) {
            return false;
        }
        i += k;
    }
    return true;
}

// The character of a two-byte Shift_JIS pair, 0 for none.
unsigned pairCode(unsigned lead, unsigned trail) {
    // The lead bytes come in two runs, joined here into one row index: 0x9F gives 30 and 0xE0
    // gives 31. The caller must have checked lead with isLead, or the row could be negative.
    const int row =
        lead <= 0x9F ? static_cast<int>(lead) - 0x81 : static_cast<int>(lead) - 0xE0 + 31;
    int column = -1;
    if (trail >= 0x40 && trail <= 0x7E) {
        column = static_cast<int>(trail) - 0x40;
    } else if (trail >= 0x80 && trail <= 0xFC) {
        // 0x7F is no trail byte, so 0x41 closes the gap: 0x7E gives column 62 and 0x80 gives 63.
        column = static_cast<int>(trail) - 0x41;
    }
    return column < 0 ? 0 : shift_jis::generated::kDouble[row][column];
}

bool isLead(unsigned byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

#endif

struct Out {
    char* out;
    int size;
    int length;

    // Puts a character whole or not at all, leaving room for the zero.
    void put(unsigned code) {
        char bytes[3];
        int k = 0;
        if (code < 0x80) {
            bytes[k++] = static_cast<char>(code);
        } else if (code < 0x800) {
            bytes[k++] = static_cast<char>(0xC0 | (code >> 6));
            bytes[k++] = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes[k++] = static_cast<char>(0xE0 | (code >> 12));
            bytes[k++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes[k++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        // Equality counts as full, which keeps a byte for the zero: with size 4, a three-byte
        // character fits only at length 0.
        if (length + k >= size) {
            size = length + 1;  // nothing more fits after a cut
            return;
        }
        for (int i = 0; i < k; ++i) {
            out[length++] = bytes[i];
        }
    }
};

}  // namespace

int toUtf8(const char* name, int length, char* out, int size) {
    // With no room even for the zero, out is left untouched.
    if (size <= 0) {
        return 0;
    }
    const unsigned char* s = reinterpret_cast<const unsigned char*>(name);
    Out o{out, size, 0};
#ifdef QUOMBEL_NAMES_DECODED_BY_THE_PAGE
    // The page decodes the bytes of a name itself (name_hex).
    const bool asItIs = true;
    (void)s;
#else
    const bool asItIs = isUtf8(s, length);
#endif
    if (asItIs) {
        for (int i = 0; i < length; ++i) {
            if (o.length + 1 >= o.size) {
                break;
            }
            out[o.length++] = name[i];
        }
        out[o.length] = '\0';
        return o.length;
    }
#ifndef QUOMBEL_NAMES_DECODED_BY_THE_PAGE
    constexpr unsigned kReplacement = 0xFFFD;
    for (int i = 0; i < length;) {
        const unsigned b = s[i];
        if (b <= 0x80) {
            o.put(b);
            ++i;
        } else if (b >= 0xA1 && b <= 0xDF) {
            o.put(0xFF61 + (b - 0xA1));  // half-width katakana
            ++i;
        } else if (isLead(b) && i + 1 < length) {
            const unsigned trail = s[i + 1];
            const unsigned code = pairCode(b, trail);
            if (code != 0) {
                o.put(code);
                i += 2;
            } else {
                // An ASCII byte after a lead byte is read again by itself.
                o.put(kReplacement);
                i += trail < 0x80 ? 1 : 2;
            }
        } else {
            o.put(kReplacement);
            ++i;
        }
    }
#endif
    out[o.length] = '\0';
    return o.length;
}

}  // namespace disk_name
