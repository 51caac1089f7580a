#pragma once

#include <vector>

#include "automation/text.h"

namespace rss {

// A variable that a script in sqlcmd mode reads as $(name), given for its run from outside the script
// (the command line's -v name=value).
struct ScriptVariable {
    Text name;
    Text value;

    bool operator==(const ScriptVariable&) const = default;
};

using ScriptVariables = std::vector<ScriptVariable>;

}  // namespace rss
