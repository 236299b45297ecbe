/*
 * Measures one multi-byte UTF-8 sequence from its lead byte, then checks the continuation bytes
 * and the decoded value; an ASCII byte gives 0, so callers handle it first.
 */
#include "words/json_out.h"

// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
int utf8Sequence(const unsigned char* s, int left) {
    int k = 0;
    unsigned min = 0;
    unsigned code = 0;
    if (s[0] >= 0xC2 && s[0] <= 0xDF) {
        k = 2, code = s[0] & 0x1Fu, min = 0x80;
    } else if (s[0] >= 0xE0 && s[0] <= 0xEF) {
        k = 3, code = s[0] & 0x0Fu, min = 0x800;
    } else if (s[0] >= 0xF0 && s[0] <= 0xF4) {
        k = 4, code = s[0] & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (left < k) {
        return 0;
    }
    for (int j = 1; j < k; ++j) {
        if ((s[j] & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (s[j] & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below its minimum of 0x800, and is refused.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return k;
}
