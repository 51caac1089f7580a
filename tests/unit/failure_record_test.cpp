/*
 * Pins the text AppendFailureRecord appends: "SQL Statement:" and the piece as given, a line
 * break, then "Error:" with the description, 38 slashes and a blank, and a final line break.
 * Records follow one another with nothing between them.
 */
#include "script/failure_record.h"

#include <gtest/gtest.h>

namespace rss {
namespace {

// 38 slashes and a blank end the Error line of every record.
const Text kSeparator = Text(38, u'/') + u" ";

TEST(AppendFailureRecord, PieceOnItsLineThenErrorWithSeparatorOnTheSameLine) {
    Text report;
    AppendFailureRecord(report, u"\r\nDELETE FROM Nowhere", u"Invalid object name 'Nowhere'.");
    EXPECT_EQ(report, u"SQL Statement:\r\nDELETE FROM Nowhere\r\nError:Invalid object name 'Nowhere'." +
                          kSeparator + u"\r\n");
}

TEST(AppendFailureRecord, EmptyDescriptionPutsSeparatorRightAfterError) {
    Text report;
    AppendFailureRecord(report, u"x", u"");
    EXPECT_EQ(report, u"SQL Statement:x\r\nError:" + kSeparator + u"\r\n");
}

TEST(AppendFailureRecord, RecordsFollowEachOtherWithNothingBetween) {
    Text report;
    AppendFailureRecord(report, u"a", u"one");
    AppendFailureRecord(report, u"", u"two");
    EXPECT_EQ(report, u"SQL Statement:a\r\nError:one" + kSeparator + u"\r\nSQL Statement:\r\nError:two" +
                          kSeparator + u"\r\n");
}

}  // namespace
}  // namespace rss
