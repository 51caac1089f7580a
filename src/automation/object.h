#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "automation/text.h"
#include "automation/value.h"

namespace rss {

// One argument of an automation call. By value the callee gets a copy; by reference it gets the
// caller's variable, and a value that the callee writes replaces the variable's content.
class Argument {
public:
    static Argument ByValue(Value value);
    static Argument ByRef(Text& variable);
    static Argument ByRef(std::int32_t& variable);
    // By reference to a variable of the argument's own, as a text that is not a variable is passed:
    // the callee may write it, and nobody reads it afterwards. The text is not copied.
    static Argument ByRefTemporary(Text text);

    bool by_reference() const { return by_reference_; }
    const Value& value() const { return value_; }

    // Called by the callee's side with what it wrote into a by-reference argument. Raises the
    // runtime's failure when the written value does not fit the variable; ignored by value.
    void WriteBack(const Value& written);

private:
    explicit Argument(Value value) : value_(std::move(value)) {}

    Value value_;
    bool by_reference_ = false;
    Text* text_ = nullptr;
    std::int32_t* number_ = nullptr;
};

enum class Invocation { kGet, kPut, kCall };

// An automation object whose members are reached by name alone, with no type information.
class Object {
public:
    virtual ~Object() = default;

    // Raises Failure when the member is unknown or fails. A put passes the new value as the only
    // argument; the result of a put is empty.
    virtual Value Invoke(TextView member, Invocation invocation, std::span<Argument> arguments) = 0;
};

// A reference to an automation object that may be empty, as an object variable may be: using an
// empty one raises the runtime's "object not set" failure.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(std::shared_ptr<Object> object) : object_(std::move(object)) {}

    // Raises the runtime's "object required" failure for a value that is not an object.
    static ObjectRef From(const Value& value) { return ObjectRef(value.ToObject()); }

    explicit operator bool() const { return object_ != nullptr; }
    Object* get() const { return object_.get(); }
    void Reset() { object_.reset(); }

    Value Get(TextView member) const;
    void Put(TextView member, Value value) const;
    Value Call(TextView member, std::vector<Argument> arguments = {}) const;

private:
    Object& Checked() const;

    std::shared_ptr<Object> object_;
};

}  // namespace rss
