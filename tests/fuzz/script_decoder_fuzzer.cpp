// Decodes arbitrary bytes as a script file and checks the text: against references written apart
// from the decoder, against the same bytes read in small pieces, and the length foretold by the
// survey. The first input byte picks the size of the pieces; the rest is the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "automation/text.h"
#include "memory_reader.h"
#include "script/read_script_file.h"
#include "script/script_decoder.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Every CR, LF and CR LF made CR LF, and a last line without one given one.
rss::Text NormaliseLines(rss::TextView text) {
    rss::Text lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines += u"\r\n";
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            lines += text[i];
        }
    }
    if (!lines.empty() && !lines.ends_with(u"\r\n")) {
        lines += u"\r\n";
    }
    return lines;
}

rss::Text Utf16Units(std::string_view bytes, bool big_endian) {
    rss::Text units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(big_endian ? first << 8 | second : second << 8 | first);
    }
    if (bytes.size() % 2 != 0) {
        units += u'\xFFFD';
    }
    return units;
}

// A double-byte code page of the kind the ANSI decoding must not cut: 0x81 to 0xFE lead, and take
// the next byte, from 0x40 up, with them.
rss::Text DecodeDoubleByte(std::string_view bytes) {
    rss::Text text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (byte >= 0x81 && byte <= 0xFE && next >= 0x40) {
            text += static_cast<char16_t>(0x8000 + (byte << 8 | next) % 0x5000);
            ++i;
        } else {
            text += static_cast<char16_t>(byte);
        }
    }
    return text;
}

rss::Text ReadInPieces(std::string_view bytes, const rss::AnsiDecoder& decode_ansi, std::uint8_t shape) {
    MemoryReader reader(bytes, PartSizes::Fixed(1 + (shape >> 4)));
    return rss::ReadScriptText(reader, decode_ansi, 1 + (shape & 0x0F));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t shape = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const rss::Text text = rss::ScriptTextFromBytes(bytes, rss::DecodeWindows1252);
    rss::ScriptSurvey survey;
    Check(survey.Add(bytes, true) == bytes.size());

    switch (survey.encoding()) {
        case rss::ScriptEncoding::kUtf8:
            // Valid UTF-8 throughout: the lenient decoder of diagnostics reads it alike.
            Check(text == NormaliseLines(rss::FromUtf8(bytes)));
            Check(survey.units() == text.size());
            break;
        case rss::ScriptEncoding::kUtf8WithBom: {
            Check(survey.units() == text.size());
            rss::ScriptSurvey rest;
            rest.Add(bytes.substr(3), true);
            if (rest.encoding() == rss::ScriptEncoding::kUtf8) {
                Check(text == NormaliseLines(rss::FromUtf8(bytes.substr(3))));
            }
            break;
        }
        case rss::ScriptEncoding::kUtf16Le:
        case rss::ScriptEncoding::kUtf16Be:
            Check(text == NormaliseLines(Utf16Units(bytes.substr(2),
                                                    survey.encoding() == rss::ScriptEncoding::kUtf16Be)));
            Check(survey.units() == text.size());
            break;
        case rss::ScriptEncoding::kAnsi:
            Check(text == NormaliseLines(rss::DecodeWindows1252(bytes)));
            Check(survey.units() >= text.size());
            Check(ReadInPieces(bytes, DecodeDoubleByte, shape) ==
                  rss::ScriptTextFromBytes(bytes, DecodeDoubleByte));
            break;
    }
    Check(ReadInPieces(bytes, rss::DecodeWindows1252, shape) == text);
    return 0;
}
