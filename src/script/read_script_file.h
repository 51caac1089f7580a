#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "automation/text.h"
#include "platform/file_system.h"
#include "script/go_lines.h"
#include "script/position_marks.h"
#include "script/script_decoder.h"
#include "script/script_text_source.h"

namespace rss {

// How many bytes of the file are held at a time, unless one character of an ANSI code page needs
// more.
inline constexpr std::size_t kScriptReadBuffer = std::size_t{1} << 20;

// The text of a script file, decoded from the file's front as it is asked for.
class ScriptFileText final : public ScriptTextSource {
public:
    ScriptFileText(FileReader& file,
                   ScriptEncoding encoding,
                   AnsiDecoder decode_ansi,
                   std::size_t buffer_bytes = kScriptReadBuffer);

    bool ReadMore(TextBuffer& text) override;
    // How far into the file the text's character at `position` stands, in bytes: exact where a part
    // that was read ends, in proportion within it.
    std::uint64_t BytesBefore(std::uint64_t position) const;

private:
    // Appends what was decoded, which the next `bytes` of the file gave.
    std::size_t Take(TextBuffer& text, std::size_t bytes);

    FileReader& file_;
    ScriptDecoder decoder_;
    std::vector<char> buffer_;
    std::size_t held_ = 0;
    bool finished_ = false;
    std::uint64_t bytes_used_ = 0;
    std::uint64_t units_ = 0;
    // Where each part that was read ends, in the text and in the file.
    PositionMarks marks_;
};

// A script file open for its run, closed to writers until it goes. It has been read through twice,
// for its encoding and its size, then for its GO lines and whether it holds sqlcmd command lines, and
// once more, in a script that may join pieces and is not in sqlcmd mode, for the pieces it joins; it
// stands at its front again.
struct SurveyedScript {
    std::unique_ptr<FileReader> file;
    ScriptEncoding encoding = ScriptEncoding::kUtf8;
    std::uint64_t bytes = 0;
    ScriptGoLines go_lines;
    bool sqlcmd_mode = false;
};

// The first pass alone: the file open, its encoding and size known, at its front again; nothing of
// its text is learnt yet. Raises Failure when the file cannot be opened or read.
SurveyedScript OpenScriptFile(const Text& script_path,
                              FileSystem& files,
                              std::size_t buffer_bytes = kScriptReadBuffer);

// Raises Failure when the file cannot be opened or read.
SurveyedScript SurveyScriptFile(const Text& script_path,
                                FileSystem& files,
                                std::size_t buffer_bytes = kScriptReadBuffer);

// The whole script as one text, every line followed by CR LF. Raises Failure when the file cannot
// be opened or read.
Text ReadScriptFile(const Text& script_path, FileSystem& files);

// The text of an open script file, read twice from the front: once to learn its encoding, once to
// decode it.
Text ReadScriptText(FileReader& file,
                    const AnsiDecoder& decode_ansi,
                    std::size_t buffer_bytes = kScriptReadBuffer);

}  // namespace rss
