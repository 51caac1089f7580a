#pragma once

#include <cstddef>

#include "automation/object.h"
#include "automation/text.h"

namespace rss {

struct ErrorReport {
    // The failure records in the order of the pieces; empty when no piece failed.
    Text text;
    std::size_t failed_pieces = 0;
};

// Cuts the script text into pieces and executes each, in order, on the company's connection, going
// on past every failure; each piece that failed adds its record.
ErrorReport ExecuteStatements(Text script_text, const ObjectRef& company_object);

}  // namespace rss
