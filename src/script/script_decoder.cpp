/*
 * Turns a script file's bytes into text in two passes. ScriptSurvey reads the bytes once to learn
 * the encoding, from a byte-order mark, or as ANSI when unmarked UTF-8 proves invalid, and to
 * count the code units the text will take. ScriptDecoder then decodes with that encoding,
 * reserving that count. Both are fed in parts and return how many bytes they used, leaving a
 * partial character for the next call until last says no more will come. Both turn CR, LF and CR
 * LF each into one line break, and the decoder closes an open last line with one.
 */
#include "script/script_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace rss {

namespace {

constexpr char16_t kReplacement = u'\xFFFD';

// What Utf8SequenceLength gives for a sequence that the bytes end before, valid as far as it goes.
constexpr std::size_t kCutShort = static_cast<std::size_t>(-1);

unsigned char ByteAt(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

// The length of the UTF-8 sequence at `i`, or 0 when it is not valid UTF-8 (overlong forms,
// surrogates and code points above U+10FFFF are not).
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
    const unsigned char lead = ByteAt(bytes, i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, and F5 and above code points past
    // U+10FFFF, so those leads fall to the invalid case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range rules out what the lead alone cannot: after E0 it must be A0 or
        // above (else overlong), after ED at most 9F (else a surrogate), after F0 at least 90,
        // after F4 at most 8F; later bytes take any continuation value.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        // Running out of bytes before a wrong byte is seen means the next part may still complete
        // the sequence.
        if (i + k >= bytes.size()) {
            return kCutShort;
        }
        const unsigned char byte = ByteAt(bytes, i + k);
        if (byte < low || byte > high) {
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// The length of the run of ASCII bytes other than CR and LF that starts at `i`: the bulk of a script,
// which goes over unchanged. Eight bytes are tested at once while they are all plain.
std::size_t PlainRunLength(std::string_view bytes, std::size_t i) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    // Subtracting one from every byte sets a byte's high bit where the byte was zero, and masking
    // with the inverted word drops bytes that were already high; XOR with CR or LF repeated turns
    // each matching byte into zero.
    auto has_zero_byte = [](std::uint64_t word) { return ((word - kOnes) & ~word & kHighBits) != 0; };
    std::size_t end = i;
    while (end + 8 <= bytes.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + end, 8);
        // A high bit marks a non-ASCII byte; the bytewise loop below then finds exactly where the
        // run stops inside that word.
        if ((word & kHighBits) != 0 || has_zero_byte(word ^ (kOnes * '\r')) ||
            has_zero_byte(word ^ (kOnes * '\n'))) {
            break;
        }
        end += 8;
    }
    while (end < bytes.size()) {
        const unsigned char byte = ByteAt(bytes, end);
        if (byte >= 0x80 || byte == '\r' || byte == '\n') {
            break;
        }
        ++end;
    }
    return end - i;
}

// Expects a length that Utf8SequenceLength accepted: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
std::uint32_t Utf8CodePoint(std::string_view bytes, std::size_t i, std::size_t length) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(ByteAt(bytes, i + k)); };
    switch (length) {
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3:
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        default:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
    }
}

// Joins two bytes in the file's order: bytes 41 00 give 0x0041 little-endian and 0x4100
// big-endian.
char16_t Utf16Unit(std::string_view bytes, std::size_t i, bool big_endian) {
    const unsigned first = ByteAt(bytes, i);
    const unsigned second = ByteAt(bytes, i + 1);
    return static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
}

// Without a mark the survey assumes UTF-8, and may still fall back to ANSI later.
ScriptEncoding EncodingOfMark(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return ScriptEncoding::kUtf8WithBom;
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return ScriptEncoding::kUtf16Le;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return ScriptEncoding::kUtf16Be;
    }
    return ScriptEncoding::kUtf8;
}

bool IsUtf16(ScriptEncoding encoding) {
    return encoding == ScriptEncoding::kUtf16Le || encoding == ScriptEncoding::kUtf16Be;
}

constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::size_t ScriptSurvey::Add(std::string_view bytes, bool last) {
    std::size_t mark = 0;
    if (!started_) {
        // The longest byte-order mark has three bytes.
        if (bytes.size() < 3 && !last) {
            return 0;
        }
        started_ = true;
        bom_ = EncodingOfMark(bytes);
        mark = ByteOrderMarkLength(bom_);
    }
    bytes.remove_prefix(mark);
    return mark + (IsUtf16(bom_) ? AddUtf16(bytes, last) : AddUtf8(bytes, last));
}

ScriptEncoding ScriptSurvey::encoding() const {
    // Only an unmarked file falls back to ANSI on invalid UTF-8; a marked one keeps its mark's
    // encoding, and the decoder turns bad bytes into U+FFFD.
    return bom_ == ScriptEncoding::kUtf8 && invalid_utf8_ ? ScriptEncoding::kAnsi : bom_;
}

std::size_t ScriptSurvey::units() const {
    // An ANSI code page gives at most one code unit for each byte.
    const std::size_t text = encoding() == ScriptEncoding::kAnsi ? bytes_ : decoded_units_;
    // Worked through: a, CR, b gives 3 decoded units, one added for the CR's LF and two for the
    // open last line, so 6, the length of a CR LF b CR LF.
    return text - swallowed_units_ + added_units_ + (line_open_ ? kLineBreak.size() : 0);
}

void ScriptSurvey::CountLineEnd(char16_t unit) {
    // CR becomes CR LF, and so does a lone LF; the LF of CR LF was counted with its CR.
    if (unit == u'\n' && after_cr_) {
        ++swallowed_units_;
    } else {
        ++added_units_;
    }
    after_cr_ = unit == u'\r';
    line_open_ = false;
}

std::size_t ScriptSurvey::AddUtf8(std::string_view bytes, bool last) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A plain run leaves a line open and breaks any CR LF pair in progress.
        if (const std::size_t run = PlainRunLength(bytes, i); run != 0) {
            decoded_units_ += run;
            bytes_ += run;
            after_cr_ = false;
            line_open_ = true;
            i += run;
            continue;
        }
        const unsigned char lead = ByteAt(bytes, i);
        std::size_t length = 1;
        if (lead >= 0x80) {
            length = Utf8SequenceLength(bytes, i);
            // An incomplete sequence at the end of a part waits for the next part; at the file's
            // end it counts as one invalid byte.
            if (length == kCutShort && !last) {
                return i;
            }
            if (length == 0 || length == kCutShort) {
                invalid_utf8_ = true;
                length = 1;
            }
        }
        // A four-byte sequence is a surrogate pair.
        decoded_units_ += length == 4 ? 2 : 1;
        bytes_ += length;
        if (lead == '\r' || lead == '\n') {
            CountLineEnd(lead);
        } else {
            after_cr_ = false;
            line_open_ = true;
        }
        i += length;
    }
    return i;
}

std::size_t ScriptSurvey::AddUtf16(std::string_view bytes, bool last) {
    // An odd last byte is left for the next part unless the file ends there.
    const std::size_t whole = bytes.size() / 2 * 2;
    for (std::size_t i = 0; i < whole; i += 2) {
        const char16_t unit = Utf16Unit(bytes, i, bom_ == ScriptEncoding::kUtf16Be);
        ++decoded_units_;
        if (unit == u'\r' || unit == u'\n') {
            CountLineEnd(unit);
        } else {
            after_cr_ = false;
            line_open_ = true;
        }
    }
    if (whole == bytes.size() || !last) {
        return whole;
    }
    // A last odd byte is half a character.
    ++decoded_units_;
    after_cr_ = false;
    line_open_ = true;
    return bytes.size();
}

std::size_t ByteOrderMarkLength(ScriptEncoding encoding) {
    switch (encoding) {
        case ScriptEncoding::kUtf8WithBom:
            return 3;
        case ScriptEncoding::kUtf16Le:
        case ScriptEncoding::kUtf16Be:
            return 2;
        case ScriptEncoding::kUtf8:
        case ScriptEncoding::kAnsi:
            break;
    }
    return 0;
}

ScriptDecoder::ScriptDecoder(ScriptEncoding encoding, std::size_t expected_units, AnsiDecoder decode_ansi)
    : encoding_(encoding), decode_ansi_(std::move(decode_ansi)), mark_left_(ByteOrderMarkLength(encoding)) {
    text_.reserve(expected_units);
}

std::size_t ScriptDecoder::Add(std::string_view bytes, bool last) {
    // Counting what is left of the mark skips it even when it is split across parts.
    const std::size_t mark = std::min(mark_left_, bytes.size());
    mark_left_ -= mark;
    bytes.remove_prefix(mark);
    switch (encoding_) {
        case ScriptEncoding::kUtf8:
        case ScriptEncoding::kUtf8WithBom:
            return mark + AddUtf8(bytes, last);
        case ScriptEncoding::kUtf16Le:
        case ScriptEncoding::kUtf16Be:
            return mark + AddUtf16(bytes, last);
        case ScriptEncoding::kAnsi:
            break;
    }
    return mark + AddAnsi(bytes, last);
}

void ScriptDecoder::EndText() {
    // Once TakeDecoded has emptied text_, whether the line is open comes from what was last taken;
    // a file that gave no text at all gets no line break.
    const bool line_open = text_.empty() ? taken_any_ && !taken_line_ended_ : text_.back() != u'\n';
    if (line_open) {
        text_ += kLineBreak;
    }
}

void ScriptDecoder::TakeDecoded() {
    if (!text_.empty()) {
        taken_any_ = true;
        taken_line_ended_ = text_.back() == u'\n';
        text_.clear();
    }
}

Text ScriptDecoder::Finish() && {
    EndText();
    return std::move(text_);
}

void ScriptDecoder::AddUnit(char16_t unit) {
    if (unit == u'\n') {
        // The LF of a CR LF was already written with the CR.
        if (!after_cr_) {
            text_ += kLineBreak;
        }
        after_cr_ = false;
        return;
    }
    // A CR writes the whole line break at once and marks that an LF straight after it adds
    // nothing.
    after_cr_ = unit == u'\r';
    if (after_cr_) {
        text_ += kLineBreak;
        return;
    }
    text_ += unit;
}

std::size_t ScriptDecoder::AddUtf8(std::string_view bytes, bool last) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (const std::size_t run = PlainRunLength(bytes, i); run != 0) {
            const std::size_t end = text_.size();
            // Plain runs copy byte for byte into code units and hold no line end.
            text_.resize(end + run);
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i), run,
                        text_.begin() + static_cast<std::ptrdiff_t>(end));
            after_cr_ = false;
            i += run;
            continue;
        }
        const unsigned char lead = ByteAt(bytes, i);
        if (lead < 0x80) {
            AddUnit(lead);
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == kCutShort && !last) {
            return i;
        }
        if (length == 0 || length == kCutShort) {
            // A bad lead or sequence yields one replacement character, and decoding resumes at the
            // very next byte.
            AddUnit(kReplacement);
            ++i;
            continue;
        }
        std::uint32_t c = Utf8CodePoint(bytes, i, length);
        // Code points above the BMP become a surrogate pair: U+1F600 leaves 0xF600, giving 0xD800
        // + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            AddUnit(static_cast<char16_t>(0xD800 + (c >> 10)));
            AddUnit(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            AddUnit(static_cast<char16_t>(c));
        }
        i += length;
    }
    return i;
}

std::size_t ScriptDecoder::AddUtf16(std::string_view bytes, bool last) {
    const std::size_t whole = bytes.size() / 2 * 2;
    for (std::size_t i = 0; i < whole; i += 2) {
        AddUnit(Utf16Unit(bytes, i, encoding_ == ScriptEncoding::kUtf16Be));
    }
    if (whole == bytes.size() || !last) {
        return whole;
    }
    // An odd last byte at the file's end becomes one replacement character.
    AddUnit(kReplacement);
    return bytes.size();
}

std::size_t ScriptDecoder::AddAnsi(std::string_view bytes, bool last) {
    std::size_t used = bytes.size();
    if (!last) {
        // A multi-byte character of the code page may run past the end: decode up to a byte that is
        // a character of its own.
        const auto cut = std::find_if(bytes.rbegin(), bytes.rend(),
                                      [](char byte) { return static_cast<unsigned char>(byte) < 0x30; });
        // used ends just after the last byte below 0x30: for a, b, CR and then 0x82, it is 3, and
        // the 0x82 waits for the next part.
        used = static_cast<std::size_t>(bytes.rend() - cut);
    }
    // With no such byte in the part nothing is used, and the bytes are kept for a later call.
    if (used == 0) {
        return 0;
    }
    for (const char16_t unit : decode_ansi_(bytes.substr(0, used))) {
        AddUnit(unit);
    }
    return used;
}

Text ScriptTextFromBytes(std::string_view bytes, const AnsiDecoder& decode_ansi) {
    ScriptSurvey survey;
    // Both passes see one whole buffer, so each call is the last, and the survey's count sizes the
    // decoder's text.
    survey.Add(bytes, true);
    ScriptDecoder decoder(survey.encoding(), survey.units(), decode_ansi);
    decoder.Add(bytes, true);
    return std::move(decoder).Finish();
}

Text DecodeWindows1252(std::string_view bytes) {
    Text text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // Bytes 0x80 to 0x9F go through the table; every other byte becomes the code unit of the
        // same value.
        text += value >= 0x80 && value < 0xA0 ? kWindows1252High[value - 0x80] : static_cast<char16_t>(value);
    }
    return text;
}

}  // namespace rss
