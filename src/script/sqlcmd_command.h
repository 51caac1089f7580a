#pragma once

#include "automation/text.h"

namespace rss {

// What the start of a line says of it, from its first character that is not a blank on.
enum class LineHead { kUndecided, kCommand, kOther };

// A command line is ":" and the name of a sqlcmd command (any case) followed by a blank, "(" or the
// line's end, or "!!" (a shell command). Undecided while `head` holds too little to tell.
LineHead ClassifyLineHead(TextView head);

enum class SqlcmdVerb {
    kSetvar,
    kInclude,  // :r
    kOnError,
    kExit,  // :exit and :quit
    // Everything this program does not do: commands that reach beyond the company's connection or the
    // user's machine, or that a script run from a file has no use for.
    kRefused,
};

struct SqlcmdCommand {
    SqlcmdVerb verb;
    // As written: ":connect", "!!".
    TextView name;
    // The rest of the line without the blanks around it.
    TextView argument;
};

// `line` is a command line from its first character that is not a blank to its line break, which it
// does not hold.
SqlcmdCommand ParseSqlcmdCommand(TextView line);

}  // namespace rss
