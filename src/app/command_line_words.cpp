/*
 * Splits a command line, past the program's own name, into words by the usual Windows quoting and
 * backslash rules. Each word notes whether any part of it was quoted and the blanks that came
 * before it.
 */
#include "app/command_line_words.h"

namespace rss {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// The command line past the program's name, which is quoted or ends at the first blank.
TextView PastProgramName(TextView line) {
    if (!line.empty() && line.front() == u'"') {
        const std::size_t close = line.find(u'"', 1);
        // The name is skipped by a simpler rule: up to the closing quote, with no backslash
        // handling. An unclosed quote leaves no arguments.
        return close == TextView::npos ? TextView() : line.substr(close + 1);
    }
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) {
        ++end;
    }
    return line.substr(end);
}

}  // namespace

std::vector<CommandLineWord> SplitCommandLine(TextView command_line) {
    const TextView line = PastProgramName(command_line);
    std::vector<CommandLineWord> words;
    std::size_t at = 0;
    while (true) {
        const std::size_t start = at;
        while (at < line.size() && IsBlank(line[at])) {
            ++at;
        }
        if (at == line.size()) {
            return words;
        }
        CommandLineWord word;
        word.blanks_before = Text(line.substr(start, at - start));
        bool in_quotes = false;
        while (at < line.size() && (in_quotes || !IsBlank(line[at]))) {
            std::size_t backslashes = 0;
            while (at < line.size() && line[at] == u'\\') {
                ++backslashes;
                ++at;
            }
            if (at < line.size() && line[at] == u'"') {
                // Backslashes before a quote are halved, and an odd count makes the quote literal.
                // Example: three backslashes and a quote give one backslash and a literal quote;
                // four give two backslashes and toggle quoting.
                word.text.append(backslashes / 2, u'\\');
                if (backslashes % 2 == 1) {
                    word.text += u'"';
                } else if (in_quotes && at + 1 < line.size() && line[at + 1] == u'"') {
                    word.text += u'"';
                    ++at;
                } else {
                    in_quotes = !in_quotes;
                    word.quoted = true;
                }
                ++at;
            } else {
                // Backslashes that do not precede a quote are kept as they are.
                word.text.append(backslashes, u'\\');
                if (at < line.size() && (in_quotes || !IsBlank(line[at]))) {
                    word.text += line[at];
                    ++at;
                }
            }
        }
        words.push_back(std::move(word));
    }
}

}  // namespace rss
