/*
 * ResumeNext runs each step it is given and catches a Failure thrown from it, keeping that
 * failure's number and description before moving on. The latest failure stays pending through
 * later successful steps until Clear resets it. Exceptions of any other type pass through without
 * being recorded.
 */
#include "automation/resume_next.h"

#include <gtest/gtest.h>

namespace rss {
namespace {

TEST(ResumeNext, StartsWithNothingPending) {
    const ResumeNext on_error;
    EXPECT_FALSE(on_error.HasPending());
    EXPECT_EQ(on_error.number(), 0u);
    EXPECT_EQ(on_error.description(), u"");
}

// The throw abandons the rest of the first step, so reached stays at 1 instead of 2. The next step
// still runs, giving 1 + 10 = 11.
TEST(ResumeNext, AbandonsAFailingStepWhereItFailedAndGoesOn) {
    ResumeNext on_error;
    int reached = 0;
    const auto fail = [] { throw Failure(5, u"first"); };
    on_error.Step([&] {
        ++reached;
        fail();
        ++reached;
    });
    on_error.Step([&] { reached += 10; });
    EXPECT_EQ(reached, 11);
}

TEST(ResumeNext, KeepsTheLastFailureThroughLaterSuccessesUntilCleared) {
    ResumeNext on_error;
    on_error.Step([] { throw Failure(5, u"first"); });
    on_error.Step([] { throw Failure(0x80040E14, u"second"); });
    on_error.Step([] {});
    EXPECT_EQ(on_error.number(), 0x80040E14u);
    EXPECT_EQ(on_error.description(), u"second");
    on_error.Clear();
    EXPECT_FALSE(on_error.HasPending());
    EXPECT_EQ(on_error.number(), 0u);
}

TEST(ResumeNext, LetsOtherExceptionsThrough) {
    ResumeNext on_error;
    struct NotAFailure {};
    EXPECT_THROW(on_error.Step([] { throw NotAFailure(); }), NotAFailure);
    EXPECT_FALSE(on_error.HasPending());
}

}  // namespace
}  // namespace rss
