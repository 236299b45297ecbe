/*
 * Checks the label texts that tell the title's disks apart and how recogniseLabel sorts a sector
 * by them, each case laying its bytes at the start of a 1024-byte sector.
 */
#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include <cstring>

#include "core/labels.h"
#include "core/title_layout.h"
#include "tests/fixture/title_disks.h"

namespace {

using support::operator<<;

TEST(Labels, AreFortyTwoCharactersAndANul) {
    for (const char* label : {title::masterLabel, title::dataLabel, title::userLabel}) {
        EXPECT_EQ(std::strlen(label), 42u) << label;
    }
    // The cases below are built from the fixture's labels, so these must agree first.
    EXPECT_STREQ(title::masterLabel, fixture::layout::kMasterLabel);
    EXPECT_STREQ(title::dataLabel, fixture::layout::kDataLabel);
    EXPECT_STREQ(title::userLabel, fixture::layout::kUserLabel);
}

struct LabelCase {
    const char* what;
    std::string sector;  // the first bytes of the label sector
    DiskKind kind;
};

class Recognition : public testing::TestWithParam<LabelCase> {};

TEST_P(Recognition, ComparesFortyThreeBytes) {
    // The zero fill would supply a missing NUL, so the case without one puts a blank there.
    unsigned char sector[1024] = {};
    std::memcpy(sector, GetParam().sector.data(), GetParam().sector.size());
    EXPECT_EQ(recogniseLabel(sector), GetParam().kind);
}

const std::string kMaster = fixture::layout::kMasterLabel;
const std::string kData = fixture::layout::kDataLabel;
const std::string kUser = fixture::layout::kUserLabel;

// Byte 43 decides the first cases: a blank there makes the master label Unknown, while junk after
// the NUL changes nothing. The data text with one blank has 41 characters, so its NUL comes a byte
// early.
INSTANTIATE_TEST_SUITE_P(
    Labels, Recognition,
    testing::Values(LabelCase{"master", kMaster + '\0' + "junk", DiskKind::Master},
                    LabelCase{"data", kData + '\0', DiskKind::Data},
                    LabelCase{"user", kUser + '\0', DiskKind::User},
                    LabelCase{"master without its NUL", kMaster + ' ', DiskKind::Unknown},
                    LabelCase{"data with one trailing blank",
                              "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 DATA " + std::string(1, '\0'),
                              DiskKind::Unknown},
                    LabelCase{"user in lower case",
                              "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 user  " + std::string(1, '\0'),
                              DiskKind::Unknown},
                    LabelCase{"zeros", "", DiskKind::Unknown}),
    support::CaseName());

}  // namespace
