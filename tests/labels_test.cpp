#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include <cstring>

#include "tool/labels.h"

namespace {

using support::operator<<;

TEST(Labels, AreFortyTwoCharactersAndANul) {
    for (const char* label : {masterLabel, dataLabel, userLabel}) {
        EXPECT_EQ(std::strlen(label), 42u) << label;
    }
}

struct LabelCase {
    const char* what;
    std::string sector;  // the first bytes of the label sector
    DiskKind kind;
};

class Recognition : public testing::TestWithParam<LabelCase> {};

TEST_P(Recognition, ComparesFortyThreeBytes) {
    unsigned char sector[1024] = {};
    std::memcpy(sector, GetParam().sector.data(), GetParam().sector.size());
    EXPECT_EQ(recogniseLabel(sector), GetParam().kind);
}

const std::string kMaster = "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 MASTER";
const std::string kData = "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 DATA  ";
const std::string kUser = "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 USER  ";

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
