#ifndef D88_LITTLE_ENDIAN_H
#define D88_LITTLE_ENDIAN_H

#include <cstdint>

namespace d88 {

// Image fields are little-endian whatever the host is, so they are assembled
// byte by byte instead of being read through a cast.
inline std::uint32_t le16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

inline std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace d88

#endif
