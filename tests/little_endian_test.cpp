// Image fields are assembled byte by byte; each byte must land in its own
// place whatever the host's byte order.
#include <gtest/gtest.h>

#include "d88/little_endian.h"
#include "tests/support/case_name.h"

namespace {

using support::operator<<;

struct DecodeCase {
    const char* what;
    unsigned char bytes[4];
    std::uint32_t le16;
    std::uint32_t le32;
};

class LittleEndian : public testing::TestWithParam<DecodeCase> {};

TEST_P(LittleEndian, EachByteLandsInItsPlace) {
    EXPECT_EQ(d88::le16(GetParam().bytes), GetParam().le16);
    EXPECT_EQ(d88::le32(GetParam().bytes), GetParam().le32);
}

INSTANTIATE_TEST_SUITE_P(
    Decode, LittleEndian,
    testing::Values(DecodeCase{"byte 0", {0xFF, 0, 0, 0}, 0x00FF, 0x000000FF},
                    DecodeCase{"byte 1", {0, 0xFF, 0, 0}, 0xFF00, 0x0000FF00},
                    DecodeCase{"byte 2", {0, 0, 0xFF, 0}, 0x0000, 0x00FF0000},
                    DecodeCase{"byte 3", {0, 0, 0, 0xFF}, 0x0000, 0xFF000000},
                    DecodeCase{"all distinct", {0x01, 0x23, 0x45, 0x67}, 0x2301, 0x67452301}),
    support::CaseName());

}  // namespace
