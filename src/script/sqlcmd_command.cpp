/*
 * Recognises sqlcmd command lines and splits them into verb, name and argument. ClassifyLineHead
 * takes a growing prefix of a line and answers kUndecided until it has seen enough, so a scanner
 * can feed it one character at a time. ParseSqlcmdCommand then takes the whole line. Both match
 * the letters after ":" against the fixed table, ignoring ASCII case.
 */
#include "script/sqlcmd_command.h"

#include <algorithm>
#include <array>

#include "script/sql_lexer.h"

namespace rss {

namespace {

struct KnownCommand {
    TextView name;
    SqlcmdVerb verb;
};

constexpr std::array<KnownCommand, 16> kCommands{{
    {u"setvar", SqlcmdVerb::kSetvar},
    {u"r", SqlcmdVerb::kInclude},
    {u"on", SqlcmdVerb::kOnError},
    {u"exit", SqlcmdVerb::kExit},
    {u"quit", SqlcmdVerb::kExit},
    {u"connect", SqlcmdVerb::kRefused},
    {u"out", SqlcmdVerb::kRefused},
    {u"error", SqlcmdVerb::kRefused},
    {u"perftrace", SqlcmdVerb::kRefused},
    {u"serverlist", SqlcmdVerb::kRefused},
    {u"xml", SqlcmdVerb::kRefused},
    {u"listvar", SqlcmdVerb::kRefused},
    {u"list", SqlcmdVerb::kRefused},
    {u"reset", SqlcmdVerb::kRefused},
    {u"ed", SqlcmdVerb::kRefused},
    {u"help", SqlcmdVerb::kRefused},
}};

// Longer than any command's name.
constexpr std::size_t kLongestName = 10;

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

std::size_t NameEnd(TextView line) {
    // Starts at 1 to pass the ":"; for ":setvar x" the name is "setvar" and `end` is 7.
    std::size_t end = 1;
    while (end < line.size() && IsAsciiLetter(line[end])) {
        ++end;
    }
    return end;
}

const KnownCommand* Find(TextView name) {
    const auto* found = std::find_if(kCommands.begin(), kCommands.end(), [name](const KnownCommand& command) {
        return EqualsIgnoringAsciiCase(command.name, name);
    });
    return found == kCommands.end() ? nullptr : found;
}

TextView Trimmed(TextView text) {
    while (!text.empty() && sql::IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    // Trailing line breaks are dropped as well; at the front only blanks are.
    while (!text.empty() && (sql::IsBlank(text.back()) || sql::IsLineBreak(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

LineHead ClassifyLineHead(TextView head) {
    if (head.empty()) {
        return LineHead::kUndecided;
    }
    if (head.front() == u'!') {
        // A lone "!" may still become "!!".
        if (head.size() < 2) {
            return LineHead::kUndecided;
        }
        return head[1] == u'!' ? LineHead::kCommand : LineHead::kOther;
    }
    if (head.front() != u':') {
        return LineHead::kOther;
    }
    const std::size_t end = NameEnd(head);
    if (end == head.size()) {
        // Only letters so far: the name may still grow into a command, unless it is already longer
        // than any in the table.
        return end > kLongestName ? LineHead::kOther : LineHead::kUndecided;
    }
    const char16_t after = head[end];
    // ":setvar1" or ":r-x" is not a command: the name must be followed by a blank, a line break or
    // "(".
    const bool ends_name = sql::IsBlank(after) || sql::IsLineBreak(after) || after == u'(';
    return ends_name && Find(head.substr(1, end - 1)) != nullptr ? LineHead::kCommand : LineHead::kOther;
}

SqlcmdCommand ParseSqlcmdCommand(TextView line) {
    if (line.starts_with(u"!!")) {
        // A "!!" line is always refused; its name is the two characters and its argument the shell
        // command.
        return {SqlcmdVerb::kRefused, line.substr(0, 2), Trimmed(line.substr(2))};
    }
    const std::size_t end = NameEnd(line);
    // An unknown name, such as ":foo bar", is kept as written with the verb kRefused.
    const KnownCommand* command = Find(line.substr(1, end - 1));
    return {command == nullptr ? SqlcmdVerb::kRefused : command->verb, line.substr(0, end),
            Trimmed(line.substr(end))};
}

}  // namespace rss
