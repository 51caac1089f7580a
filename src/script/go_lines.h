#pragma once

#include <cstdint>
#include <vector>

#include "script/script_text_source.h"

namespace rss {

// What cutting a script must know of all of it before its first piece: whether it holds GO lines,
// which decides where a routine's body ends, and which batches a "GO n" with n > 1 runs again, which
// must be held whole until then.
struct ScriptGoLines {
    bool present = false;
    // Where each such batch begins in the text, in order.
    std::vector<std::uint64_t> repeated_batches;
};

// Reads the whole text once, as the cutter reads code: a GO line counts only at the start of a line
// in code, not inside a literal or a comment.
ScriptGoLines FindGoLines(ScriptTextSource& source);

}  // namespace rss
