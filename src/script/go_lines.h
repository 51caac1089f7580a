#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "automation/text.h"
#include "script/script_text_source.h"

namespace rss {

// Pieces sent as one: the piece that begins at `from` in the text runs on, past the ";" that would end
// it, to the end of the piece that ends at `to` (or to the end of its batch).
struct JoinedPieces {
    static constexpr std::uint64_t kToTheEndOfTheBatch = std::numeric_limits<std::uint64_t>::max();

    std::uint64_t from;
    std::uint64_t to;

    bool operator==(const JoinedPieces&) const = default;
};

// What cutting a script must know of all of it before its first piece: whether it holds GO lines,
// which decides where a routine's body ends, which batches a "GO n" with n > 1 runs again, which must
// be held whole until then, and which pieces need each other and are sent as one.
struct ScriptGoLines {
    bool present = false;
    // Where each such batch begins in the text, in order.
    std::vector<std::uint64_t> repeated_batches;
    // Whether a "@" stands in code, and whether GOTO, RETURN or THROW does: only a script with a
    // variable, or with GO lines and one of those words, may join pieces, so only then is it read
    // again for them. The words are looked for only until either is found.
    bool at_signs = false;
    bool jumps = false;
    // In the order of the text; learnt by FindJoinedPieces.
    std::vector<JoinedPieces> joined;
};

// Reads the whole text once, as the cutter reads code: a GO line counts only at the start of a line
// in code, not inside a literal or a comment.
ScriptGoLines FindGoLines(ScriptTextSource& source);
ScriptGoLines FindGoLines(TextView text);

}  // namespace rss
