/*
 * Builds one failure record by appending its labelled parts to the caller's report in place.
 */
#include "script/failure_record.h"

namespace rss {

void AppendFailureRecord(Text& report, TextView piece, TextView description) {
    constexpr TextView kSeparator = u"////////////////////////////////////// ";
    report += u"SQL Statement:";
    report += piece;
    report += kLineBreak;
    report += u"Error:";
    report += description;
    // The separator follows the description directly, with no line break before it.
    report += kSeparator;
    report += kLineBreak;
}

}  // namespace rss
