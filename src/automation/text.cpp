#include "automation/text.h"

#include <cstdint>

namespace rss {

namespace {

// The code point that starts at `i` and the code units it takes; an unpaired surrogate is U+FFFD.
std::uint32_t CodePointAt(TextView text, std::size_t i, std::size_t& units) {
    const std::uint32_t c = text[i];
    units = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        units = 2;
        return 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c;
}

std::size_t Utf8Length(std::uint32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}  // namespace

std::string ToUtf8(TextView text) {
    // Every statement executed passes through here: ASCII text, the common case, is copied in one
    // tight loop into a string of its exact size, and only other text is measured first.
    std::string out(text.size(), '\0');
    std::size_t i = 0;
    while (i < text.size() && text[i] < 0x80) {
        out[i] = static_cast<char>(text[i]);
        ++i;
    }
    if (i == text.size()) {
        return out;
    }
    std::size_t size = i;
    for (std::size_t k = i, units = 1; k < text.size(); k += units) {
        size += Utf8Length(CodePointAt(text, k, units));
    }
    out.resize(size);
    char* next = out.data() + i;
    auto put = [&next](std::uint32_t byte) { *next++ = static_cast<char>(byte); };
    while (i < text.size()) {
        std::size_t units = 1;
        const std::uint32_t c = CodePointAt(text, i, units);
        i += units;
        if (c < 0x80) {
            put(c);
            continue;
        }
        if (c < 0x800) {
            put(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
        }
        put(0x80 | (c & 0x3F));
    }
    return out;
}

Text FromUtf8(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        std::uint32_t c = 0xFFFD;
        std::size_t length = 1;
        if (byte < 0x80) {
            c = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
        }
        if (length > 1) {
            bool complete = i + length <= utf8.size();
            for (std::size_t k = 1; complete && k < length; ++k) {
                complete = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
            }
            if (complete) {
                c = byte & (0x7F >> length);
                for (std::size_t k = 1; k < length; ++k) {
                    c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
                }
            }
            // A lead byte without its continuation bytes stands alone, so that the characters after
            // it survive.
            if (!complete || c > 0x10FFFF) {
                c = 0xFFFD;
                length = 1;
            }
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

}  // namespace rss
