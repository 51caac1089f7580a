#pragma once

#include <vector>

#include "automation/text.h"

namespace rss {

// Cuts the script text at every ";" that stands outside a string literal ('...' and N'...', with ''
// inside), a quoted identifier ("..." with ""), a bracketed identifier ([...] with ]]), a -- comment
// (to the end of its line) and a /* */ comment (nested). The ";" belong to no piece; pieces keep
// every other character, may be empty, and a literal or comment left open runs to the end of the
// text. The empty text gives no piece; n cutting ";" give n + 1 pieces. The pieces view `text`.
std::vector<TextView> SplitStatements(TextView text);

}  // namespace rss
