/*
 * Produces the text that a sqlcmd script hands the server, read from a stack of open files whose
 * last entry is being read. ReadMore asks Process to hand on the current file's held text: plain
 * runs are copied, references are replaced by values, and command lines go to Command. An :r
 * pushes the included file, and a file is popped once its source is spent, letting the file that
 * included it resume. CountBytes and marks_ tie output positions to bytes read across all files.
 * The survey lists included files as it opens them, and the run must meet that same list in order.
 */
#include "script/sqlcmd_text.h"

#include <algorithm>
#include <string>
#include <utility>

#include "automation/failure.h"
#include "script/included_path.h"
#include "script/sql_lexer.h"
#include "script/sqlcmd_command.h"

namespace rss {

namespace {

// sqlcmd's own limit on a variable's name.
constexpr std::size_t kLongestVariableName = 128;
// Enough of a line's start to tell a command line from another.
constexpr std::size_t kLineHeadLength = 12;
// What a refusal that the run meets stands for, should a file have changed since the survey.
constexpr std::uint32_t kChangedSinceSurvey = 0x80004005;

// Any unit above 127 counts, so names may hold non-ASCII letters; in ASCII only letters, digits
// and _ - . @ # do.
bool IsNameCharacter(char16_t c) {
    return c > 127 || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-' || c == u'.' || c == u'@' || c == u'#';
}

bool IsName(TextView name) {
    return !name.empty() && name.size() <= kLongestVariableName &&
           std::all_of(name.begin(), name.end(), IsNameCharacter);
}

// Only ASCII letters are raised: db and DB share the key DB, while non-ASCII letters must match as
// written.
Text Key(TextView name) {
    Text key(name);
    for (char16_t& c : key) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    return key;
}

Text Number(std::size_t number) {
    const std::string digits = std::to_string(number);
    return Text(digits.begin(), digits.end());
}

// The length of the $(name) at the front of `text` when it is one, 0 when it is not, and npos when
// `text` ends before that is known.
std::size_t ReferenceLength(TextView text) {
    if (text.size() < 2) {
        return TextView::npos;
    }
    if (text[1] != u'(') {
        return 0;
    }
    std::size_t end = 2;
    while (end < text.size() && IsNameCharacter(text[end])) {
        // Past 128 name characters it is no reference, decided before any ) is seen.
        if (++end - 2 > kLongestVariableName) {
            return 0;
        }
    }
    if (end == text.size()) {
        return TextView::npos;
    }
    // Example: $(db)x has ) at 4 and gives 5; $() gives 0, its name being empty.
    return text[end] == u')' && IsName(text.substr(2, end - 2)) ? end + 1 : 0;
}

// A value as written after a name or a :r: in double quotes (a doubled one standing for itself) or
// without blanks; false when it is neither.
bool Unquote(TextView written, Text& value) {
    // Unquoted, the value is the text as written, and it fails only if it holds a blank.
    if (written.empty() || written.front() != u'"') {
        value.assign(written);
        return std::none_of(written.begin(), written.end(), sql::IsBlank);
    }
    value.clear();
    for (std::size_t i = 1; i < written.size(); ++i) {
        if (written[i] == u'"') {
            if (i + 1 < written.size() && written[i + 1] == u'"') {
                value += u'"';
                ++i;
                continue;
            }
            // A lone quote must be the last unit: "a""b" gives a"b, while "a"b fails.
            return i + 1 == written.size();
        }
        value += written[i];
    }
    return false;
}

TextView TrimmedStart(TextView text) {
    while (!text.empty() && sql::IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

// One file of the include stack; owned holds the reader for an included file and is null for the
// main script, whose reader belongs to the caller.
struct SqlcmdText::File {
    File(Text file_path,
         std::unique_ptr<FileReader> owned_reader,
         FileReader& reader,
         ScriptEncoding encoding,
         FileSystem& files,
         std::size_t buffer_bytes)
        : path(std::move(file_path)),
          owned(std::move(owned_reader)),
          text(
              reader,
              encoding,
              [&files](std::string_view bytes) { return files.DecodeAnsi(bytes); },
              buffer_bytes) {}

    Text path;
    std::unique_ptr<FileReader> owned;
    ScriptFileText text;
    // What was read and is not dealt with yet.
    TextBuffer held;
    SqlcmdLexer lexer;
    bool read_all = false;
    // Units of this file consumed so far, and how many of its bytes bytes_done_ already holds.
    std::uint64_t units_done = 0;
    std::uint64_t bytes_counted = 0;
    std::size_t line = 1;
};

SqlcmdText::SqlcmdText(FileReader& script,
                       ScriptEncoding encoding,
                       Text script_path,
                       FileSystem& files,
                       const ScriptVariables& variables,
                       std::size_t buffer_bytes)
    : SqlcmdText(script, encoding, std::move(script_path), files, variables, {}, buffer_bytes) {
    // Set in the body, since the delegated constructor's initialiser sets it false first.
    surveying_ = true;
}

SqlcmdText::SqlcmdText(FileReader& script,
                       ScriptEncoding encoding,
                       Text script_path,
                       FileSystem& files,
                       const ScriptVariables& variables,
                       std::vector<IncludedScript> included,
                       std::size_t buffer_bytes)
    : files_(files), buffer_bytes_(buffer_bytes), surveying_(false), included_(std::move(included)) {
    for (const ScriptVariable& variable : variables) {
        variables_[Key(variable.name)] = variable.value;
    }
    open_.push_back(
        std::make_unique<File>(std::move(script_path), nullptr, script, encoding, files, buffer_bytes));
}

SqlcmdText::~SqlcmdText() = default;

bool SqlcmdText::ReadMore(TextBuffer& text) {
    const std::size_t before = text.size();
    try {
        // A pass that consumes only command lines, or stops at an undecided line head, appends
        // nothing, so the loop goes on.
        while (!ended_ && text.size() == before) {
            File& file = *open_.back();
            Step step = Step::kNeedMore;
            CountBytes(file, Process(file, text, step));
            // An :r pushed a file to read at once, or :exit set ended_, which stops the loop.
            if (step == Step::kSwitched) {
                continue;
            }
            // The source was spent before this pass, so Process has handed on what it could; the
            // file is closed and its includer resumes, and closing the main script ends the text.
            if (file.read_all) {
                open_.pop_back();
                ended_ = open_.empty();
                continue;
            }
            try {
                file.read_all = !file.text.ReadMore(file.held);
            } catch (const Failure& failure) {
                // Only in the survey, and only for an included file, does a read failure become a
                // refusal naming the :r line.
                if (!surveying_ || open_.size() == 1) {
                    throw;
                }
                // The :r line is behind the file that includes it.
                const File& including = *open_[open_.size() - 2];
                Refuse(including.path, including.line - 1,
                       u"includes " + file.path + u", which could not be read:" + Text(kLineBreak) +
                           failure.description());
            }
        }
    } catch (const SqlcmdRefusal& refusal) {
        // In the run, a refusal means the text no longer matches what the survey read, so it is
        // raised as a Failure with the same text.
        if (surveying_) {
            throw;
        }
        throw Failure(kChangedSinceSurvey, refusal.text);
    }
    if (ended_) {
        open_.clear();
    }
    // Pairs the output length with the bytes consumed so far, for BytesBefore to map positions
    // back to bytes.
    marks_.Add(produced_, bytes_done_);
    return text.size() > before;
}

// held[copied, i) has been read past but not yet appended, and hand_on appends it in one piece. A
// break leaves the rest of held for a later pass, once more is read. The return value is how many
// units were consumed.
std::size_t SqlcmdText::Process(File& file, TextBuffer& text, Step& step) {
    const TextView held = file.held.view();
    std::size_t i = 0;
    std::size_t copied = 0;
    const auto hand_on = [&] {
        text.Append(held.substr(copied, i - copied));
        produced_ += i - copied;
        copied = i;
    };
    while (i < held.size()) {
        if (file.lexer.AtLineStart()) {
            std::size_t head = i;
            while (head < held.size() && sql::IsBlank(held[head])) {
                ++head;
            }
            const LineHead kind = ClassifyLineHead(held.substr(head, kLineHeadLength));
            // held ends before the line's start can be classed; i still stands at that start, so
            // the line is classed again once more text is held.
            if (kind == LineHead::kUndecided) {
                break;
            }
            if (kind == LineHead::kCommand) {
                const std::size_t line_end = held.find(u'\n', head);
                if (line_end == TextView::npos) {
                    break;
                }
                // The text before the line is appended, then the line, its leading blanks and its
                // \n are skipped, so none reach the output; the lexer takes none of them, so its
                // state stays as at the line's start.
                hand_on();
                i = line_end + 1;
                copied = i;
                step = Command(file, held.substr(head, line_end - head));
                // Counted after Command, so a refusal raised inside it names the command's own
                // line.
                ++file.line;
                // After :r the rest of this file waits in held until the included file is done;
                // after :exit nothing more is read.
                if (step == Step::kSwitched) {
                    break;
                }
                continue;
            }
        }
        const char16_t c = held[i];
        if (c == u'$' && !file.lexer.InComment()) {
            // 131 units hold $(, the longest name and ), enough to decide, so npos means held
            // ended too soon and more must be read.
            const std::size_t length = ReferenceLength(held.substr(i, kLongestVariableName + 3));
            if (length == TextView::npos) {
                break;
            }
            if (length != 0) {
                hand_on();
                const Text& value = Value(file, held.substr(i + 2, length - 3));
                text.Append(value);
                produced_ += value.size();
                for (const char16_t taken : held.substr(i, length)) {
                    file.lexer.Take(taken);
                }
                i += length;
                copied = i;
                continue;
            }
        }
        file.lexer.Take(c);
        if (c == u'\n') {
            ++file.line;
        }
        ++i;
    }
    hand_on();
    file.held.DropFront(i);
    return i;
}

// BytesBefore works on this file's running total of units, and only the increase is added.
// Example: if 10 units are 10 bytes and 12 units are 14, a pass consuming 2 more adds 4.
void SqlcmdText::CountBytes(File& file, std::size_t units) {
    file.units_done += units;
    const std::uint64_t bytes = file.text.BytesBefore(file.units_done);
    bytes_done_ += bytes - file.bytes_counted;
    file.bytes_counted = bytes;
}

SqlcmdText::Step SqlcmdText::Command(File& file, TextView line) {
    const SqlcmdCommand command = ParseSqlcmdCommand(line);
    switch (command.verb) {
        case SqlcmdVerb::kSetvar:
            SetVariable(file, command.argument, command.name);
            return Step::kNeedMore;
        case SqlcmdVerb::kInclude:
            Include(file, command.argument, command.name);
            return Step::kSwitched;
        case SqlcmdVerb::kOnError:
            OnError(file, command.argument, command.name);
            return Step::kNeedMore;
        case SqlcmdVerb::kExit:
            // Only a bare exit, or one with (), is kept; it ends the whole text.
            if (!command.argument.empty() && command.argument != u"()") {
                Refuse(file,
                       u"holds " + Text(command.name) +
                           u" with a query, which Run SQL Script does not carry out: a script ends with " +
                           Text(command.name) + u" alone.");
            }
            ended_ = true;
            return Step::kSwitched;
        case SqlcmdVerb::kRefused:
            break;
    }
    if (command.name == u"!!") {
        Refuse(file, u"holds a shell command (!!), which Run SQL Script never runs.");
    }
    Refuse(file,
           u"holds the sqlcmd command " + Text(command.name) + u", which Run SQL Script does not carry out.");
}

void SqlcmdText::SetVariable(const File& file, TextView argument, TextView command) {
    std::size_t name_end = 0;
    // The name runs to the first blank, and the rest, with blanks trimmed from its front, is the
    // written value. Example: :setvar db "my db" gives db and my db.
    while (name_end < argument.size() && !sql::IsBlank(argument[name_end])) {
        ++name_end;
    }
    const TextView name = argument.substr(0, name_end);
    const TextView written = TrimmedStart(argument.substr(name_end));
    Text value;
    if (!IsName(name) || (!written.empty() && !Unquote(written, value))) {
        Refuse(file, u"holds the sqlcmd command " + Text(command) + u", which could not be understood.");
    }
    if (written.empty()) {
        variables_.erase(Key(name));
    } else {
        // Expanded now with the variables as they stand, so :setvar a $(b) keeps b's present value
        // even if b is set again later.
        variables_[Key(name)] = Expand(file, value);
    }
}

void SqlcmdText::Include(const File& file, TextView argument, TextView command) {
    Text name;
    // Unquote fails on a quoted name that is not well formed, refused here, or on an unquoted name
    // holding blanks.
    if (argument.empty() || !Unquote(argument, name)) {
        if (argument.empty() || argument.front() == u'"') {
            Refuse(file, u"holds the sqlcmd command " + Text(command) + u", which could not be understood.");
        }
        // A name with blanks, not quoted, stands to the line's end.
        name.assign(argument);
    }
    const Text path = IncludedPath(file.path, Expand(file, name));
    // Only files open now are compared, so a file may be included again after its earlier
    // inclusion ended; a cycle is refused.
    for (const auto& open : open_) {
        if (SamePath(open->path, path)) {
            Refuse(file,
                   u"includes " + path +
                       u", which is already being included: a script cannot include itself, directly or "
                       u"through another.");
        }
    }
    std::unique_ptr<FileReader> reader;
    IncludedScript found;
    if (surveying_) {
        try {
            SurveyedScript opened = OpenScriptFile(path, files_, buffer_bytes_);
            reader = std::move(opened.file);
            found = {path, opened.encoding, opened.bytes};
        } catch (const Failure& failure) {
            Refuse(file, u"includes " + path + u", which could not be read:" + Text(kLineBreak) +
                             failure.description());
        }
        included_.push_back(found);
    } else {
        // In the run the n-th :r must name the n-th path the survey recorded, and the encoding
        // comes from that record rather than being detected again.
        if (next_included_ == included_.size() || !SamePath(included_[next_included_].path, path)) {
            Refuse(file, u"includes " + path + u", which the script did not include when it was read first.");
        }
        found = included_[next_included_++];
        reader = files_.OpenForReading(path);
    }
    FileReader& opened = *reader;
    open_.push_back(
        std::make_unique<File>(path, std::move(reader), opened, found.encoding, files_, buffer_bytes_));
}

void SqlcmdText::OnError(const File& file, TextView argument, TextView command) {
    // The argument must be error, in any ASCII case, then a blank, then exit or ignore. Example:
    // error exit gives action exit.
    const bool error_word = argument.size() > 5 && EqualsIgnoringAsciiCase(argument.substr(0, 5), u"error") &&
                            sql::IsBlank(argument[5]);
    const TextView action = error_word ? TrimmedStart(argument.substr(5)) : TextView();
    if (!EqualsIgnoringAsciiCase(action, u"exit") && !EqualsIgnoringAsciiCase(action, u"ignore")) {
        Refuse(file, u"holds the sqlcmd command " + Text(command) + u", which could not be understood.");
    }
    // Noted at the current output length, which only grows, so on_error_exit_ stays ordered by
    // position.
    on_error_exit_.emplace_back(produced_, EqualsIgnoringAsciiCase(action, u"exit"));
}

Text SqlcmdText::Expand(const File& file, TextView text) const {
    Text expanded;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = text[i] == u'$' ? ReferenceLength(text.substr(i)) : 0;
        // Unlike Process, the text here is whole, so an unfinished reference and a lone $ are
        // copied as written; values are not scanned again.
        if (length == 0 || length == TextView::npos) {
            expanded += text[i++];
            continue;
        }
        expanded += Value(file, text.substr(i + 2, length - 3));
        i += length;
    }
    return expanded;
}

const Text& SqlcmdText::Value(const File& file, TextView name) const {
    const auto found = variables_.find(Key(name));
    if (found == variables_.end()) {
        Refuse(file, u"uses $(" + Text(name) +
                         u"), which is not defined: give it a value with :setvar in the "
                         u"script, or on the command line with -v " +
                         Text(name) + u"=value.");
    }
    return found->second;
}

// The last change at or before position wins, and none means no exit. Example: changes at 100 to
// exit and 250 to ignore give true for 200, and false for 300 and for 50.
bool SqlcmdText::ExitsOnFailure(std::uint64_t position) const {
    bool exits = false;
    for (const auto& [where, exit] : on_error_exit_) {
        if (where > position) {
            break;
        }
        exits = exit;
    }
    return exits;
}

void SqlcmdText::Refuse(const File& file, const Text& why) const {
    Refuse(file.path, file.line, why);
}

void SqlcmdText::Refuse(const Text& path, std::size_t line, const Text& why) {
    throw SqlcmdRefusal{u"Line " + Number(line) + u" of " + path + u" " + why + Text(kLineBreak) +
                        Text(kLineBreak) + u"The script was not run."};
}

}  // namespace rss
