#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "automation/text.h"
#include "platform/file_system.h"
#include "script/position_marks.h"
#include "script/read_script_file.h"
#include "script/script_decoder.h"
#include "script/script_text_source.h"
#include "script/script_variables.h"
#include "script/sqlcmd_lexer.h"

namespace rss {

// Why a script in sqlcmd mode is not run, for its box: the line and the command or variable.
struct SqlcmdRefusal {
    Text text;
};

// A file that a :r line includes, as the survey found it.
struct IncludedScript {
    Text path;
    ScriptEncoding encoding = ScriptEncoding::kUtf8;
    std::uint64_t bytes = 0;
};

// The text of a script in sqlcmd mode as sqlcmd hands it to the server, read from the front in parts:
// each command line (see ClassifyLineHead) with its line break left out, every $(name) outside
// comments replaced by its value, the file of each :r line in place of the line, and nothing after
// :exit or :quit. Variables come from the command line first; :setvar sets or removes one from its
// line on.
//
// The survey reads it once, learning the included files as it reaches them, and raises SqlcmdRefusal
// where it meets what this program does not run; the run reads it again from the survey's list of
// included files.
class SqlcmdText final : public ScriptTextSource {
public:
    // For the survey: every included file is surveyed as it is reached.
    SqlcmdText(FileReader& script,
               ScriptEncoding encoding,
               Text script_path,
               FileSystem& files,
               const ScriptVariables& variables,
               std::size_t buffer_bytes = kScriptReadBuffer);
    // For the run, after the survey that found `included`.
    SqlcmdText(FileReader& script,
               ScriptEncoding encoding,
               Text script_path,
               FileSystem& files,
               const ScriptVariables& variables,
               std::vector<IncludedScript> included,
               std::size_t buffer_bytes = kScriptReadBuffer);
    ~SqlcmdText() override;

    // Raises Failure when a file cannot be read, and in the survey SqlcmdRefusal.
    bool ReadMore(TextBuffer& text) override;

    // The included files in the order they are reached, so far.
    const std::vector<IncludedScript>& included() const { return included_; }
    // How far into the script and the files it includes, counted in order, a position of the text
    // stands, in bytes.
    std::uint64_t BytesBefore(std::uint64_t position) const { return marks_.BytesBefore(position); }
    // Whether a piece that ends at `position` of the text stops the run when it fails: :on error exit
    // stood before its end, with no :on error ignore after it.
    bool ExitsOnFailure(std::uint64_t position) const;

private:
    struct File;
    enum class Step { kNeedMore, kSwitched };

    std::size_t Process(File& file, TextBuffer& text, Step& step);
    Step Command(File& file, TextView line);
    void SetVariable(const File& file, TextView argument, TextView command);
    void Include(const File& file, TextView argument, TextView command);
    void OnError(const File& file, TextView argument, TextView command);
    Text Expand(const File& file, TextView text) const;
    const Text& Value(const File& file, TextView name) const;
    void CountBytes(File& file, std::size_t units);
    [[noreturn]] void Refuse(const File& file, const Text& why) const;
    [[noreturn]] static void Refuse(const Text& path, std::size_t line, const Text& why);

    FileSystem& files_;
    std::size_t buffer_bytes_;
    bool surveying_;
    // Keyed by the name in capitals.
    std::map<Text, Text> variables_;
    std::vector<std::unique_ptr<File>> open_;
    std::vector<IncludedScript> included_;
    std::size_t next_included_ = 0;
    std::uint64_t produced_ = 0;
    std::uint64_t bytes_done_ = 0;
    PositionMarks marks_;
    // Where :on error changed in the text, and to what.
    std::vector<std::pair<std::uint64_t, bool>> on_error_exit_;
    bool ended_ = false;
};

}  // namespace rss
