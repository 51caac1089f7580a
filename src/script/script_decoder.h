#pragma once

#include <functional>
#include <string_view>

#include "automation/text.h"

namespace rss {

using AnsiDecoder = std::function<Text(std::string_view bytes)>;

// The script file's bytes as text: a UTF-8 or UTF-16 (LE or BE) byte-order mark is honoured and
// dropped; without one the bytes are UTF-8 when they are valid UTF-8, else text in the system's
// ANSI code page. Every line, the last one too, is followed by CR LF; CR LF, a lone LF and a lone
// CR each end a line. Zero bytes give the empty text.
Text ScriptTextFromBytes(std::string_view bytes, const AnsiDecoder& decode_ansi);

bool IsValidUtf8(std::string_view bytes);

// Windows-1252, the ANSI code page of a system that has no other.
Text DecodeWindows1252(std::string_view bytes);

}  // namespace rss
