#pragma once

#include <vector>

#include "automation/text.h"

namespace rss {

// A word of the command line after the program's name.
struct CommandLineWord {
    // The word as the program takes it: its quotes gone, \" turned into a quote.
    Text text;
    // Whether a quote opened in it: then it is never a switch, and never one of a path's unquoted words.
    bool quoted = false;
    // The blanks between it and the word before, as typed: a path's unquoted words keep them.
    Text blanks_before;

    bool operator==(const CommandLineWord&) const = default;
};

// The words after the program's name, split as Windows programs split their command line: the name
// is quoted or ends at the first blank; words end at blanks outside quotes; 2n backslashes before a
// quote stand for n and the quote opens or closes, 2n+1 for n and a quote; "" inside quotes is a quote;
// other backslashes are themselves.
std::vector<CommandLineWord> SplitCommandLine(TextView command_line);

}  // namespace rss
