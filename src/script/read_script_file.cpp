#include "script/read_script_file.h"

#include "script/script_decoder.h"

namespace rss {

Text ReadScriptFile(const Text& script_path, FileSystem& files) {
    const std::string bytes = files.ReadAll(script_path);
    return ScriptTextFromBytes(bytes, [&files](std::string_view ansi) { return files.DecodeAnsi(ansi); });
}

}  // namespace rss
