#pragma once

#include <vector>

#include "automation/text.h"

namespace rss {

// What one piece of a T-SQL batch declares, uses and does that another piece of the batch may need:
// names in upper case, in the order met, a name as often as it stands.
struct PieceFacts {
    // Local variables and table variables declared with DECLARE (@name).
    std::vector<Text> declared;
    // Local variables named in code, not @@name; declared ones too.
    std::vector<Text> used;
    // Labels (name:) and the labels that GOTO names.
    std::vector<Text> labels;
    std::vector<Text> gotos;
    // A RETURN, or a THROW outside a TRY block: SQL Server ends the batch there.
    bool ends_batch = false;
};

// Reads the piece's code: literals, quoted and bracketed names and comments say nothing.
PieceFacts FactsOf(TextView piece);

}  // namespace rss
