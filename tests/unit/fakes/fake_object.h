#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "automation/failure.h"
#include "automation/object.h"
#include "automation/text.h"
#include "automation/value.h"
#include "fakes/journal.h"

namespace rss::fakes {

class FakeObject;

// What one call of a member does: an optional action, write-backs into by-reference arguments,
// then a failure or a result (empty unless set).
class Reply {
public:
    Reply& Returns(Value result);
    // A fresh reference to `object` on every call, as an automation server hands out one.
    Reply& Returns(std::shared_ptr<FakeObject> object);
    Reply& Fails(std::uint32_t number, Text description);
    // Writes `written` into argument `index` (from 0); ignored for an argument passed by value.
    Reply& WritesBack(std::size_t index, Value written);
    // Runs before the write-backs; may itself raise Failure.
    Reply& Does(std::function<void(std::span<Argument>)> action);

private:
    friend class FakeObject;
    Value Run(std::span<Argument> arguments) const;

    Value result_;
    std::shared_ptr<FakeObject> object_result_;
    std::optional<Failure> failure_;
    std::vector<std::pair<std::size_t, Value>> write_backs_;
    std::function<void(std::span<Argument>)> action_;
};

// A scriptable automation object. Members are found by name regardless of ASCII case, as late
// binding finds them; a member that was never declared fails as an unknown name. Every invocation
// is journaled with the object's name, the member as called, the kind of invocation and each
// argument; the code under test holds references (see NewReference) whose release is journaled.
class FakeObject : public std::enable_shared_from_this<FakeObject> {
public:
    static constexpr std::uint32_t kUnknownName = 0x80020006;

    static std::shared_ptr<FakeObject> Create(std::shared_ptr<Journal> journal, Text name);

    const Text& name() const { return name_; }
    Journal& journal() { return *journal_; }

    // The reply of every call of `member` that has no reply of its own for its count.
    Reply& On(TextView member);
    // The reply of the `call`-th invocation of `member`, counted from 1 over every kind of invocation.
    Reply& On(TextView member, int call);
    // A property that gives back what was last put into it.
    void Property(TextView member, Value initial = {});
    Value PropertyValue(TextView member) const;

    int CallCount(TextView member) const;

    // A new reference as the code under test would hold it; dropping the last copy journals
    // "Release <name>".
    std::shared_ptr<Object> NewReference();
    ObjectRef Ref() { return ObjectRef(NewReference()); }
    Value AsValue() { return Value(NewReference()); }

    Value Invoke(TextView member, Invocation invocation, std::span<Argument> arguments);

private:
    struct Member {
        bool declared = false;
        std::optional<Value> property;
        Reply every_call;
        std::map<int, Reply> by_call;
        int calls = 0;
    };

    FakeObject(std::shared_ptr<Journal> journal, Text name);
    Member& Find(TextView member);
    const Member* FindExisting(TextView member) const;

    std::shared_ptr<Journal> journal_;
    Text name_;
    // By name as first declared or called; found in any letter case. A deque, so that a member found
    // stays where it is when others are added.
    std::deque<std::pair<Text, Member>> members_;
};

// How a journal line shows a value: Empty, True/False, int16:5, int32:-7, "text", <Name> for a
// fake object's reference, <object> for any other object.
std::string Describe(const Value& value);

}  // namespace rss::fakes

namespace rss {
// Lets GoogleTest print values in its failure messages.
void PrintTo(const Value& value, std::ostream* out);
}  // namespace rss
