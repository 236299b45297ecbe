// Stepping through a run: R + 1 up to the range's last sector, then the
// other side's first, then the next cylinder's; the track index follows one
// a side.
#include <gtest/gtest.h>

#include "d88/sector_address.h"
#include "tests/support/case_name.h"

namespace {

using support::operator<<;

struct StepCase {
    const char* what;
    d88::SectorAddress at;
    int first, last;
    d88::SectorAddress next;
};

class NextInRun : public testing::TestWithParam<StepCase> {};

TEST_P(NextInRun, StepsWithinTheSideThenToTheNext) {
    const StepCase& c = GetParam();
    const d88::SectorAddress got = d88::nextInRun(c.at, c.first, c.last);
    EXPECT_EQ(got.track, c.next.track);
    EXPECT_EQ(got.c, c.next.c);
    EXPECT_EQ(got.h, c.next.h);
    EXPECT_EQ(got.r, c.next.r);
    EXPECT_EQ(got.n, c.next.n);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, NextInRun,
    testing::Values(StepCase{"first of the range", {2, 1, 0, 1, 3}, 1, 5, {2, 1, 0, 2, 3}},
                    StepCase{"one before the last", {2, 1, 0, 4, 3}, 1, 5, {2, 1, 0, 5, 3}},
                    StepCase{"last on head 0", {2, 1, 0, 5, 3}, 1, 5, {3, 1, 1, 1, 3}},
                    StepCase{"last on head 1", {3, 1, 1, 5, 3}, 1, 5, {4, 2, 0, 1, 3}},
                    StepCase{"range not from 1", {4, 2, 0, 9, 1}, 3, 9, {5, 2, 1, 3, 1}},
                    // Past the range the side change never comes: equality decides it.
                    StepCase{"past the last", {2, 1, 0, 7, 3}, 1, 5, {2, 1, 0, 8, 3}},
                    StepCase{"before the first", {2, 1, 0, 0, 3}, 1, 5, {2, 1, 0, 1, 3}},
                    StepCase{"range of one sector", {6, 3, 0, 1, 2}, 1, 1, {7, 3, 1, 1, 2}}),
    support::CaseName());

}  // namespace
