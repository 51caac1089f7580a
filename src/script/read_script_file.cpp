#include "script/read_script_file.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "script/joined_pieces.h"
#include "script/sqlcmd_line_finder.h"

namespace rss {

namespace {

// Reads as much of the file as fits after the `held` bytes; true at the file's end.
bool Fill(FileReader& file, std::vector<char>& buffer, std::size_t& held) {
    while (held < buffer.size()) {
        const std::size_t read = file.Read(std::span<char>(buffer).subspan(held));
        if (read == 0) {
            return true;
        }
        held += read;
    }
    return false;
}

// Keeps the bytes after the first `used` for the next part; a buffer that holds nothing else grows.
void KeepRest(std::vector<char>& buffer, std::size_t& held, std::size_t used) {
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(used),
              buffer.begin() + static_cast<std::ptrdiff_t>(held), buffer.begin());
    held -= used;
    if (held == buffer.size()) {
        buffer.resize(buffer.size() * 2);
    }
}

// The first pass: the encoding, and how many bytes the file holds.
ScriptSurvey Survey(FileReader& file, std::size_t buffer_bytes, std::uint64_t& bytes) {
    std::vector<char> buffer(std::max<std::size_t>(buffer_bytes, 1));
    std::size_t held = 0;
    ScriptSurvey survey;
    bytes = 0;
    bool at_end = false;
    while (!at_end) {
        at_end = Fill(file, buffer, held);
        const std::size_t used = survey.Add(std::string_view(buffer.data(), held), at_end);
        bytes += used;
        KeepRest(buffer, held, used);
    }
    return survey;
}

}  // namespace

ScriptFileText::ScriptFileText(FileReader& file,
                               ScriptEncoding encoding,
                               AnsiDecoder decode_ansi,
                               std::size_t buffer_bytes)
    : file_(file),
      decoder_(encoding, 0, std::move(decode_ansi)),
      buffer_(std::max<std::size_t>(buffer_bytes, 1)),
      marks_(ByteOrderMarkLength(encoding)) {}

bool ScriptFileText::ReadMore(TextBuffer& text) {
    while (!finished_) {
        // One read at a time: the text is handed on in the parts that the system gives.
        const std::size_t read = file_.Read(std::span<char>(buffer_).subspan(held_));
        held_ += read;
        const bool at_end = read == 0;
        const std::size_t used = decoder_.Add(std::string_view(buffer_.data(), held_), at_end);
        KeepRest(buffer_, held_, used);
        std::size_t added = Take(text, used);
        if (at_end) {
            // The line break given to a last line that has none stands for no byte of the file.
            decoder_.EndText();
            added += Take(text, 0);
            finished_ = true;
        }
        if (added != 0) {
            return true;
        }
    }
    return false;
}

std::size_t ScriptFileText::Take(TextBuffer& text, std::size_t bytes) {
    const TextView decoded = decoder_.Decoded();
    text.Append(decoded);
    bytes_used_ += bytes;
    units_ += decoded.size();
    marks_.Add(units_, bytes_used_);
    decoder_.TakeDecoded();
    return decoded.size();
}

std::uint64_t ScriptFileText::BytesBefore(std::uint64_t position) const {
    return marks_.BytesBefore(position);
}

SurveyedScript OpenScriptFile(const Text& script_path, FileSystem& files, std::size_t buffer_bytes) {
    SurveyedScript script;
    script.file = files.OpenForReading(script_path);
    script.encoding = Survey(*script.file, buffer_bytes, script.bytes).encoding();
    script.file->Rewind();
    return script;
}

SurveyedScript SurveyScriptFile(const Text& script_path, FileSystem& files, std::size_t buffer_bytes) {
    SurveyedScript script = OpenScriptFile(script_path, files, buffer_bytes);
    const auto decode_ansi = [&files](std::string_view bytes) { return files.DecodeAnsi(bytes); };
    {
        ScriptFileText text(*script.file, script.encoding, decode_ansi, buffer_bytes);
        SqlcmdLineFinder finder(text);
        script.go_lines = FindGoLines(finder);
        script.sqlcmd_mode = finder.found();
    }
    script.file->Rewind();
    // In sqlcmd mode the pieces are those of the substituted text, which its own survey reads.
    if (!script.sqlcmd_mode && MayJoinPieces(script.go_lines)) {
        ScriptFileText text(*script.file, script.encoding, decode_ansi, buffer_bytes);
        FindJoinedPieces(text, script.go_lines);
        script.file->Rewind();
    }
    return script;
}

Text ReadScriptText(FileReader& file, const AnsiDecoder& decode_ansi, std::size_t buffer_bytes) {
    std::uint64_t bytes = 0;
    const ScriptSurvey survey = Survey(file, buffer_bytes, bytes);
    file.Rewind();
    ScriptDecoder decoder(survey.encoding(), survey.units(), decode_ansi);
    std::vector<char> buffer(std::max<std::size_t>(buffer_bytes, 1));
    std::size_t held = 0;
    bool at_end = false;
    while (!at_end) {
        at_end = Fill(file, buffer, held);
        KeepRest(buffer, held, decoder.Add(std::string_view(buffer.data(), held), at_end));
    }
    return std::move(decoder).Finish();
}

Text ReadScriptFile(const Text& script_path, FileSystem& files) {
    const std::unique_ptr<FileReader> file = files.OpenForReading(script_path);
    return ReadScriptText(*file, [&files](std::string_view bytes) { return files.DecodeAnsi(bytes); });
}

}  // namespace rss
