/*
 * Turns the program's command line into a CommandLine by walking the words from SplitCommandLine
 * once, left to right: each word is either a switch, with what it takes after it, or part of the
 * script path. Problems do not stop the walk. The first one found is kept in error, and later ones
 * are dropped. Checks that need the whole line run after the walk.
 */
#include "app/command_line.h"

#include <optional>

#include "app/command_line_words.h"

namespace rss {

const TextView kCommandLineUsage =
    u"RunSqlScript.exe [script] [/run [/quiet]] [/company \"company file\"] [-v NAME=value ...]\r\n"
    u"\r\n"
    u"Exit codes with /run: 0 every statement succeeded; 1 some failed, see the log; 2 the run was "
    u"stopped; 3 the script was not run; 4 the company could not be opened; 5 the command line is wrong.";

namespace {

enum class Switch { kRun, kQuiet, kCompany, kVariables, kUsage, kUnknown };

std::optional<Switch> SwitchOf(const CommandLineWord& word) {
    if (word.quoted || word.text.empty() || (word.text.front() != u'/' && word.text.front() != u'-')) {
        return std::nullopt;
    }
    const TextView name = TextView(word.text).substr(1);
    const struct {
        TextView name;
        Switch which;
    } kKnown[] = {{u"run", Switch::kRun},
                  {u"quiet", Switch::kQuiet},
                  {u"company", Switch::kCompany},
                  {u"v", Switch::kVariables},
                  {u"?", Switch::kUsage}};
    for (const auto& known : kKnown) {
        // Names match in any ASCII letter case: /RUN and -Run are both kRun.
        if (EqualsIgnoringAsciiCase(name, known.name)) {
            return known.which;
        }
    }
    // Example: -x gives nullopt and joins a path, while /x gives kUnknown and an error.
    if (word.text.front() == u'-') {
        return std::nullopt;
    }
    return Switch::kUnknown;
}

bool IsNameCharacter(char16_t c, bool first) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
           (!first && c >= u'0' && c <= u'9');
}

// NAME=value, the name made of ASCII letters, digits and "_", not beginning with a digit.
std::optional<ScriptVariable> VariableOf(const CommandLineWord& word) {
    if (SwitchOf(word)) {
        return std::nullopt;
    }
    const std::size_t equals = word.text.find(u'=');
    // A word with no = or with an empty name is not a variable, but the value may be empty: X=
    // gives X with an empty value. Example: A1=b=c gives name A1 and value b=c, since only the
    // first = splits.
    if (equals == 0 || equals == Text::npos) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < equals; ++i) {
        if (!IsNameCharacter(word.text[i], i == 0)) {
            return std::nullopt;
        }
    }
    return ScriptVariable{word.text.substr(0, equals), word.text.substr(equals + 1)};
}

class Parser {
public:
    explicit Parser(TextView command_line) : words_(SplitCommandLine(command_line)) {}

    CommandLine Parse() {
        // Read to the end whatever went wrong: /quiet, wherever it stands, keeps even the message of a
        // wrong command line off the screen.
        while (at_ < words_.size()) {
            // Any word that is not a switch goes to TakeScript, including a word that a switch's
            // handler did not consume.
            if (const std::optional<Switch> which = SwitchOf(words_[at_])) {
                TakeSwitch(*which);
            } else {
                TakeScript();
            }
        }
        if (result_.quiet && !result_.run) {
            Fail(u"The switch /quiet is only for /run.");
        }
        if (result_.run && result_.script_path.empty()) {
            Fail(u"The switch /run needs a script.");
        }
        return std::move(result_);
    }

private:
    void Fail(const Text& why) {
        if (result_.error.empty()) {
            result_.error = why;
        }
    }

    void TakeSwitch(Switch which) {
        // at_ moves past the switch before its handler runs, so TakeCompany and TakeVariables
        // start at the word after it.
        const Text& written = words_[at_++].text;
        switch (which) {
            case Switch::kRun:
                result_.run = true;
                return;
            case Switch::kQuiet:
                result_.quiet = true;
                return;
            case Switch::kUsage:
                result_.usage = true;
                return;
            case Switch::kCompany:
                TakeCompany(written);
                return;
            case Switch::kVariables:
                TakeVariables(written);
                return;
            case Switch::kUnknown:
                Fail(u"The switch " + written + u" is not known.");
                return;
        }
    }

    void TakeCompany(const Text& written) {
        // The company file is the next word. A following switch, the end of the line or an empty
        // quoted word counts as missing.
        if (at_ == words_.size() || SwitchOf(words_[at_]) || words_[at_].text.empty()) {
            Fail(u"The switch " + written + u" needs a company file after it.");
            return;
        }
        if (!result_.company_file_path.empty()) {
            Fail(u"The switch " + written + u" is given twice.");
        }
        result_.company_file_path = words_[at_++].text;
    }

    // NAME=value, or as sqlcmd also takes it, with blanks around the "=": NAME = value, NAME =value.
    std::optional<ScriptVariable> TakeVariable() {
        if (std::optional<ScriptVariable> variable = VariableOf(words_[at_])) {
            ++at_;
            return variable;
        }
        const CommandLineWord& name = words_[at_];
        // A quoted name never joins with an = word that follows it.
        if (name.quoted || at_ + 1 == words_.size() || words_[at_ + 1].text.empty() ||
            words_[at_ + 1].text.front() != u'=') {
            return std::nullopt;
        }
        const Text& equals = words_[at_ + 1].text;
        // A lone = takes the next word as the value unless that word is a switch; otherwise the =
        // word itself carries the value. Example: A = 1 joins to A=1 over three words, and A =1
        // over two. A = /run gives A with an empty value and leaves /run.
        const bool value_apart = equals.size() == 1 && at_ + 2 < words_.size() && !SwitchOf(words_[at_ + 2]);
        const CommandLineWord joined{
            name.text + equals + (value_apart ? words_[at_ + 2].text : Text()), false, {}};
        std::optional<ScriptVariable> variable = VariableOf(joined);
        // When the joined word is not a variable, at_ stays put and TakeVariables stops there.
        if (variable) {
            at_ += value_apart ? 3 : 2;
        }
        return variable;
    }

    void TakeVariables(const Text& written) {
        const std::size_t first = at_;
        while (at_ < words_.size()) {
            std::optional<ScriptVariable> variable = TakeVariable();
            if (!variable) {
                break;
            }
            result_.variables.push_back(std::move(*variable));
        }
        // A -v that takes nothing is an error. The word after it is then read again by Parse, as a
        // switch or as part of the script.
        if (at_ == first) {
            Fail(u"The switch " + written + u" needs NAME=value after it.");
        }
    }

    // One quoted word, or the unquoted words that stand together up to the next switch or quoted word.
    void TakeScript() {
        const CommandLineWord& first = words_[at_++];
        Text path = first.text;
        if (!first.quoted) {
            // Unquoted words are rejoined with their original blanks, so a path with spaces needs
            // no quotes; a quoted word ends the run. Example: C:\My   Scripts\a.sql /run gives the
            // path with its three blanks, then /run as a switch.
            while (at_ < words_.size() && !words_[at_].quoted && !SwitchOf(words_[at_])) {
                path += words_[at_].blanks_before + words_[at_].text;
                ++at_;
            }
        }
        // An empty path comes only from an empty quoted word, which is skipped.
        if (path.empty()) {
            return;
        }
        if (!result_.script_path.empty()) {
            Fail(u"The command line names two scripts, " + result_.script_path + u" and " + path +
                 u"; it takes one.");
            return;
        }
        result_.script_path = std::move(path);
    }

    std::vector<CommandLineWord> words_;
    std::size_t at_ = 0;
    CommandLine result_;
};

}  // namespace

CommandLine ParseCommandLine(TextView command_line) {
    return Parser(command_line).Parse();
}

}  // namespace rss
