#ifndef WORDS_DISK_NAME_H
#define WORDS_DISK_NAME_H

// A disk's name as a person reads it. A D88 header holds up to 16 bytes in
// no declared character set: ASCII and Shift_JIS are what dumps hold. A name
// that is well-formed UTF-8 (plain ASCII is) stays as it is; any other is
// taken for Shift_JIS, code page 932, as a browser decodes it, with U+FFFD
// for each byte or pair that stands for nothing.
namespace disk_name {

// The most bytes the UTF-8 form of a name of 16 bytes takes, its zero
// included: a half-width katakana byte becomes three.
inline constexpr int kUtf8Size = 16 * 3 + 1;

// Writes the UTF-8 form of the length bytes at name into out (size bytes,
// its zero included, cut short if need be); returns its length.
int toUtf8(const char* name, int length, char* out, int size);

}  // namespace disk_name

#endif
