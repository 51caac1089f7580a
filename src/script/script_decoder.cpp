#include "script/script_decoder.h"

#include <cstdint>

namespace rss {

namespace {

// Appends code units, turning every line end into CR LF and ending the last line with one.
class LineNormaliser {
public:
    explicit LineNormaliser(std::size_t expected_units) {
        text_.reserve(expected_units + expected_units / 16 + 2);
    }

    void Add(char16_t unit) {
        if (unit == u'\n') {
            if (!after_cr_) {
                text_ += kLineBreak;
            }
            after_cr_ = false;
            return;
        }
        after_cr_ = unit == u'\r';
        if (after_cr_) {
            text_ += kLineBreak;
            return;
        }
        text_ += unit;
    }

    Text Finish() && {
        if (!text_.empty() && text_.back() != u'\n') {
            text_ += kLineBreak;
        }
        return std::move(text_);
    }

private:
    Text text_;
    bool after_cr_ = false;
};

std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    auto continuation = [&](std::size_t k, unsigned char low, unsigned char high) {
        if (i + k >= bytes.size()) {
            return false;
        }
        const auto byte = static_cast<unsigned char>(bytes[i + k]);
        return byte >= low && byte <= high;
    };
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(1, 0x80, 0xBF) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4
                                                                                                        : 0;
    }
    return 0;
}

void AddUtf8(std::string_view bytes, LineNormaliser& out) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            out.Add(u'\xFFFD');
            ++i;
            continue;
        }
        auto byte = [&](std::size_t k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + k]));
        };
        std::uint32_t c = 0;
        switch (length) {
            case 1:
                c = byte(0);
                break;
            case 2:
                c = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
                break;
            case 3:
                c = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
                break;
            default:
                c = ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                    (byte(3) & 0x3F);
                break;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out.Add(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.Add(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.Add(static_cast<char16_t>(c));
        }
        i += length;
    }
}

void AddUtf16(std::string_view bytes, bool big_endian, LineNormaliser& out) {
    const std::size_t whole = bytes.size() / 2 * 2;
    for (std::size_t i = 0; i < whole; i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        out.Add(static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first));
    }
    if (whole != bytes.size()) {
        out.Add(u'\xFFFD');
    }
}

constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

Text DecodeWindows1252(std::string_view bytes) {
    Text text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += value >= 0x80 && value < 0xA0 ? kWindows1252High[value - 0x80] : static_cast<char16_t>(value);
    }
    return text;
}

Text ScriptTextFromBytes(std::string_view bytes, const AnsiDecoder& decode_ansi) {
    LineNormaliser out(bytes.size());
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        AddUtf8(bytes.substr(3), out);
    } else if (bytes.starts_with("\xFF\xFE")) {
        AddUtf16(bytes.substr(2), false, out);
    } else if (bytes.starts_with("\xFE\xFF")) {
        AddUtf16(bytes.substr(2), true, out);
    } else if (IsValidUtf8(bytes)) {
        AddUtf8(bytes, out);
    } else {
        for (const char16_t unit : decode_ansi(bytes)) {
            out.Add(unit);
        }
    }
    return std::move(out).Finish();
}

}  // namespace rss
