/*
 * Builds call arguments and routes get, put and call through a possibly empty object reference to
 * Object::Invoke. A by-reference Argument points at the caller's text or 32-bit variable, which
 * must outlive the call; WriteBack converts what the callee wrote into that variable.
 */
#include "automation/object.h"

#include "automation/failure.h"

namespace rss {

Argument Argument::ByValue(Value value) {
    return Argument(std::move(value));
}

Argument Argument::ByRef(Text& variable) {
    Argument argument{Value(variable)};
    argument.by_reference_ = true;
    argument.text_ = &variable;
    return argument;
}

Argument Argument::ByRef(std::int32_t& variable) {
    Argument argument{Value(variable)};
    argument.by_reference_ = true;
    argument.number_ = &variable;
    return argument;
}

Argument Argument::ByRefTemporary(Text text) {
    Argument argument{Value(std::move(text))};
    argument.by_reference_ = true;
    return argument;
}

void Argument::WriteBack(const Value& written) {
    if (!by_reference_) {
        return;
    }
    // A temporary has neither pointer, so only value_ changes; a conversion that fails throws
    // before value_ is replaced.
    if (text_ != nullptr) {
        *text_ = written.ToText();
    } else if (number_ != nullptr) {
        *number_ = written.ToInt32();
    }
    value_ = written;
}

Object& ObjectRef::Checked() const {
    if (!object_) {
        throw runtime_error::ObjectNotSet();
    }
    return *object_;
}

Value ObjectRef::Get(TextView member) const {
    return Checked().Invoke(member, Invocation::kGet, {});
}

void ObjectRef::Put(TextView member, Value value) const {
    Argument argument = Argument::ByValue(std::move(value));
    // A put sends its value as a one-element span over this local argument.
    Checked().Invoke(member, Invocation::kPut, std::span<Argument>(&argument, 1));
}

Value ObjectRef::Call(TextView member, std::vector<Argument> arguments) const {
    return Checked().Invoke(member, Invocation::kCall, arguments);
}

}  // namespace rss
