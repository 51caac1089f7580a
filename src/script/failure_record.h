#pragma once

#include "automation/text.h"

namespace rss {

// Appends "SQL Statement:", the piece, CR LF, "Error:", the description, 38 slashes and a blank,
// CR LF.
void AppendFailureRecord(Text& report, TextView piece, TextView description);

}  // namespace rss
