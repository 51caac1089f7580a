#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "automation/text.h"

namespace rss {

using AnsiDecoder = std::function<Text(std::string_view bytes)>;

// A UTF-8 or UTF-16 (LE or BE) byte-order mark is honoured and dropped; without one the bytes are
// UTF-8 when all of them are valid UTF-8, else text in the system's ANSI code page.
enum class ScriptEncoding { kUtf8, kUtf8WithBom, kUtf16Le, kUtf16Be, kAnsi };

std::size_t ByteOrderMarkLength(ScriptEncoding encoding);

// Both passes over a script file take its bytes from the front in consecutive parts: Add uses what it
// can and returns how many bytes it used; the rest, at most a character cut short at the end (or, in
// ANSI text, the part after the last byte below 0x30), must come again in front of the next bytes.
// With `last` no bytes follow and all are used.

// The first pass: the encoding, and the length of the text before it is built, so that the text
// can be allocated once.
class ScriptSurvey {
public:
    std::size_t Add(std::string_view bytes, bool last);

    ScriptEncoding encoding() const;
    // Exact for UTF-8 and UTF-16; for ANSI text an upper bound.
    std::size_t units() const;

private:
    std::size_t AddUtf8(std::string_view bytes, bool last);
    std::size_t AddUtf16(std::string_view bytes, bool last);
    void CountLineEnd(char16_t unit);

    bool started_ = false;
    ScriptEncoding bom_ = ScriptEncoding::kUtf8;
    bool invalid_utf8_ = false;
    // Code units as decoded and bytes after the byte-order mark; making every line end CR LF adds
    // some units and drops others.
    std::size_t decoded_units_ = 0;
    std::size_t bytes_ = 0;
    std::size_t added_units_ = 0;
    std::size_t swallowed_units_ = 0;
    bool after_cr_ = false;
    bool line_open_ = false;
};

// The second pass: the text, every line followed by CR LF; CR LF, a lone LF and a lone CR each end
// a line, and the last line gets one too. The text may be taken whole at the end, or in parts as it
// is decoded.
class ScriptDecoder {
public:
    ScriptDecoder(ScriptEncoding encoding, std::size_t expected_units, AnsiDecoder decode_ansi);

    std::size_t Add(std::string_view bytes, bool last);
    // After the last bytes: the last line's line break, when it has none.
    void EndText();
    // The text decoded since it was last taken.
    TextView Decoded() const { return text_; }
    void TakeDecoded();
    Text Finish() &&;

private:
    void AddUnit(char16_t unit);
    std::size_t AddUtf8(std::string_view bytes, bool last);
    std::size_t AddUtf16(std::string_view bytes, bool last);
    std::size_t AddAnsi(std::string_view bytes, bool last);

    ScriptEncoding encoding_;
    AnsiDecoder decode_ansi_;
    std::size_t mark_left_;
    Text text_;
    bool after_cr_ = false;
    // Of the text already taken: whether there was any, and whether it ended a line.
    bool taken_any_ = false;
    bool taken_line_ended_ = false;
};

// The script file's bytes, all at once, as text; zero bytes give the empty text.
Text ScriptTextFromBytes(std::string_view bytes, const AnsiDecoder& decode_ansi);

// Windows-1252, the ANSI code page of a system that has no other.
Text DecodeWindows1252(std::string_view bytes);

}  // namespace rss
