#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "automation/text.h"

namespace rss {

class Object;

// A value that crosses an automation call: empty, Boolean, 16- or 32-bit integer, text or object.
class Value {
public:
    enum class Kind { kEmpty, kBoolean, kInt16, kInt32, kText, kObject };

    Value() = default;
    explicit Value(bool flag) : data_(flag) {}
    explicit Value(std::int16_t number) : data_(number) {}
    explicit Value(std::int32_t number) : data_(number) {}
    explicit Value(Text text) : data_(std::move(text)) {}
    explicit Value(const char16_t* text) : data_(Text(text)) {}
    explicit Value(std::shared_ptr<Object> object) : data_(std::move(object)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool IsEmpty() const { return kind() == Kind::kEmpty; }

    // Conversions as an assignment to a variable of that type makes them; a value that cannot be
    // converted raises the runtime's failure.
    Text ToText() const;
    std::int32_t ToInt32() const;
    std::shared_ptr<Object> ToObject() const;

    // Holds for two values of the same kind and content; objects compare by identity.
    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, std::int16_t, std::int32_t, Text, std::shared_ptr<Object>> data_;
};

}  // namespace rss
