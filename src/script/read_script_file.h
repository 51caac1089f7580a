#pragma once

#include <cstddef>

#include "automation/text.h"
#include "platform/file_system.h"
#include "script/script_decoder.h"

namespace rss {

// How many bytes of the file are held at a time, unless one character of an ANSI code page needs
// more.
inline constexpr std::size_t kScriptReadBuffer = std::size_t{1} << 20;

// The whole script as one text, every line followed by CR LF. Raises Failure when the file cannot
// be opened or read.
Text ReadScriptFile(const Text& script_path, FileSystem& files);

// The text of an open script file, read twice from the front: once to learn its encoding and the
// text's length, once to decode it into a text allocated once.
Text ReadScriptText(FileReader& file,
                    const AnsiDecoder& decode_ansi,
                    std::size_t buffer_bytes = kScriptReadBuffer);

}  // namespace rss
