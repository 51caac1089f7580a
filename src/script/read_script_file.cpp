#include "script/read_script_file.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace rss {

namespace {

// Hands the file's bytes from the front to `add`, as much as the buffer holds at a time. The bytes
// that `add` leaves come again in front of the next ones; a buffer that `add` leaves whole grows.
template <class Add>
void ReadThrough(FileReader& file, std::vector<char>& buffer, Add&& add) {
    std::size_t held = 0;
    bool at_end = false;
    while (!at_end) {
        while (held < buffer.size()) {
            const std::size_t read = file.Read(std::span<char>(buffer).subspan(held));
            if (read == 0) {
                at_end = true;
                break;
            }
            held += read;
        }
        const std::size_t used = add(std::string_view(buffer.data(), held), at_end);
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(used),
                  buffer.begin() + static_cast<std::ptrdiff_t>(held), buffer.begin());
        held -= used;
        if (held == buffer.size()) {
            buffer.resize(buffer.size() * 2);
        }
    }
}

}  // namespace

Text ReadScriptText(FileReader& file, const AnsiDecoder& decode_ansi, std::size_t buffer_bytes) {
    std::vector<char> buffer(std::max<std::size_t>(buffer_bytes, 1));
    ScriptSurvey survey;
    ReadThrough(file, buffer,
                [&survey](std::string_view bytes, bool last) { return survey.Add(bytes, last); });
    file.Rewind();
    ScriptDecoder decoder(survey.encoding(), survey.units(), decode_ansi);
    ReadThrough(file, buffer,
                [&decoder](std::string_view bytes, bool last) { return decoder.Add(bytes, last); });
    return std::move(decoder).Finish();
}

Text ReadScriptFile(const Text& script_path, FileSystem& files) {
    const std::unique_ptr<FileReader> file = files.OpenForReading(script_path);
    return ReadScriptText(*file, [&files](std::string_view bytes) { return files.DecodeAnsi(bytes); });
}

}  // namespace rss
