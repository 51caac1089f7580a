/*
 * Converts a Value to text, a 32-bit integer or an object, raising TypeMismatch or ObjectRequired
 * where the kind cannot be converted. Text becomes a number only through ParseInt32, and numbers
 * become text only through DecimalText.
 */
#include "automation/value.h"

#include <charconv>
#include <limits>
#include <string>

#include "automation/failure.h"

namespace rss {

namespace {

Text DecimalText(std::int32_t number) {
    // Sixteen chars hold any 32-bit decimal, which takes at most eleven with its sign.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return Text(digits, end);
}

// Accepts what a numeric conversion of text accepts: optional blanks, a sign and decimal digits.
bool ParseInt32(const Text& text, std::int32_t& number) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t magnitude = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        magnitude = magnitude * 10 + (text[i] - u'0');
        // The bound is one past the largest positive value so that "-2147483648" still parses;
        // "2147483648" passes here and is refused below once the sign is applied.
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            return false;
        }
    }
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Nothing but blanks may follow the digits: " 12 " gives 12, while "", "+" and "1 2" fail.
    if (digits == 0 || i != text.size() || value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    number = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

Text Value::ToText() const {
    switch (kind()) {
        case Kind::kEmpty:
            return {};
        case Kind::kBoolean:
            return std::get<bool>(data_) ? u"True" : u"False";
        case Kind::kInt16:
            return DecimalText(std::get<std::int16_t>(data_));
        case Kind::kInt32:
            return DecimalText(std::get<std::int32_t>(data_));
        case Kind::kText:
            return std::get<Text>(data_);
        case Kind::kObject:
            break;
    }
    // An object has no text form, so it falls through to TypeMismatch.
    throw runtime_error::TypeMismatch();
}

std::int32_t Value::ToInt32() const {
    switch (kind()) {
        case Kind::kEmpty:
            return 0;
        case Kind::kBoolean:
            // True counts as -1 and False as 0.
            return std::get<bool>(data_) ? -1 : 0;
        case Kind::kInt16:
            return std::get<std::int16_t>(data_);
        case Kind::kInt32:
            return std::get<std::int32_t>(data_);
        case Kind::kText: {
            std::int32_t number = 0;
            if (ParseInt32(std::get<Text>(data_), number)) {
                return number;
            }
            // Text that does not parse ends in the same TypeMismatch as an object.
            break;
        }
        case Kind::kObject:
            break;
    }
    throw runtime_error::TypeMismatch();
}

std::shared_ptr<Object> Value::ToObject() const {
    if (kind() != Kind::kObject) {
        throw runtime_error::ObjectRequired();
    }
    return std::get<std::shared_ptr<Object>>(data_);
}

}  // namespace rss
