/*
 * Scripted automation objects: Invoke journals every call, counts it for its member and then
 * chooses a reply, and Reply holds the scripted behaviour. Members sit in a deque and are found by
 * name in any letter case. Object results are handed out as new FakeReference wrappers, each of
 * which journals its own release. Describe renders values for journal lines and for GoogleTest.
 */
#include "fakes/fake_object.h"

#include <ostream>
#include <string>

namespace rss::fakes {

namespace {

// Each handle the code under test holds is its own wrapper, so each release is journaled
// separately while the shared pointer keeps the target alive. Copying is deleted, so one wrapper
// cannot be duplicated into two handles.
class FakeReference final : public Object {
public:
    explicit FakeReference(std::shared_ptr<FakeObject> target) : target_(std::move(target)) {}
    FakeReference(const FakeReference&) = delete;
    FakeReference& operator=(const FakeReference&) = delete;
    ~FakeReference() override {
        target_->journal().Record(EventKind::kRelease, "Release " + ToUtf8(target_->name()));
    }

    Value Invoke(TextView member, Invocation invocation, std::span<Argument> arguments) override {
        return target_->Invoke(member, invocation, arguments);
    }

    const Text& name() const { return target_->name(); }

private:
    std::shared_ptr<FakeObject> target_;
};

std::string DescribeCall(const HostCall& call) {
    std::string line = ToUtf8(call.object) + "." + ToUtf8(call.member);
    auto arguments = [&] {
        std::string list;
        for (const RecordedArgument& argument : call.arguments) {
            if (!list.empty()) {
                list += ", ";
            }
            // By-reference arguments get a leading &. For example, a call of Open on App with "a"
            // by value and an int16 5 by reference reads App.Open("a", &int16:5).
            list += (argument.by_reference ? "&" : "") + Describe(argument.value);
        }
        return list;
    };
    switch (call.invocation) {
        case Invocation::kCall:
            return line + "(" + arguments() + ")";
        case Invocation::kGet:
            // A get with arguments is an indexed read, shown as App.Item[int32:1]. A plain get
            // shows only App.Item.
            return call.arguments.empty() ? line : line + "[" + arguments() + "]";
        case Invocation::kPut:
            return line + " = " + arguments();
    }
    return line;
}

}  // namespace

// Each Returns overload clears the other's result, so the last Returns on a Reply wins.
Reply& Reply::Returns(Value result) {
    result_ = std::move(result);
    object_result_.reset();
    return *this;
}

Reply& Reply::Returns(std::shared_ptr<FakeObject> object) {
    object_result_ = std::move(object);
    result_ = Value();
    return *this;
}

Reply& Reply::Fails(std::uint32_t number, Text description) {
    failure_.emplace(number, std::move(description));
    return *this;
}

Reply& Reply::WritesBack(std::size_t index, Value written) {
    write_backs_.emplace_back(index, std::move(written));
    return *this;
}

Reply& Reply::Does(std::function<void(std::span<Argument>)> action) {
    action_ = std::move(action);
    return *this;
}

Value Reply::Run(std::span<Argument> arguments) const {
    if (action_) {
        action_(arguments);
    }
    for (const auto& [index, written] : write_backs_) {
        if (index < arguments.size()) {
            arguments[index].WriteBack(written);
        }
    }
    // The failure is thrown after the action and the write-backs, so a failing call can still fill
    // by-reference arguments.
    if (failure_) {
        throw *failure_;
    }
    if (object_result_) {
        return object_result_->AsValue();
    }
    return result_;
}

std::shared_ptr<FakeObject> FakeObject::Create(std::shared_ptr<Journal> journal, Text name) {
    return std::shared_ptr<FakeObject>(new FakeObject(std::move(journal), std::move(name)));
}

FakeObject::FakeObject(std::shared_ptr<Journal> journal, Text name)
    : journal_(std::move(journal)), name_(std::move(name)) {}

FakeObject::Member& FakeObject::Find(TextView member) {
    for (auto& [name, found] : members_) {
        if (EqualsIgnoringAsciiCase(name, member)) {
            return found;
        }
    }
    // An unknown name gets a new undeclared member, so its calls are still counted even though
    // Invoke then throws.
    return members_.emplace_back(Text(member), Member()).second;
}

const FakeObject::Member* FakeObject::FindExisting(TextView member) const {
    for (const auto& [name, found] : members_) {
        if (EqualsIgnoringAsciiCase(name, member)) {
            return &found;
        }
    }
    return nullptr;
}

Reply& FakeObject::On(TextView member) {
    Member& found = Find(member);
    found.declared = true;
    return found.every_call;
}

Reply& FakeObject::On(TextView member, int call) {
    Member& found = Find(member);
    found.declared = true;
    // operator[] creates the reply for that count on first use. Calling On again with the same
    // count returns the same Reply to extend.
    return found.by_call[call];
}

void FakeObject::Property(TextView member, Value initial) {
    Member& found = Find(member);
    found.declared = true;
    found.property = std::move(initial);
}

Value FakeObject::PropertyValue(TextView member) const {
    const Member* found = FindExisting(member);
    return found != nullptr && found->property ? *found->property : Value();
}

int FakeObject::CallCount(TextView member) const {
    const Member* found = FindExisting(member);
    return found != nullptr ? found->calls : 0;
}

std::shared_ptr<Object> FakeObject::NewReference() {
    return std::make_shared<FakeReference>(shared_from_this());
}

Value FakeObject::Invoke(TextView member, Invocation invocation, std::span<Argument> arguments) {
    // The call is journaled before any reply runs, so failing calls and unknown names also appear
    // in the journal.
    HostCall call{name_, Text(member), invocation, {}};
    for (const Argument& argument : arguments) {
        call.arguments.push_back({argument.value(), argument.by_reference()});
    }
    std::string line = DescribeCall(call);
    journal_->RecordCall(std::move(call), std::move(line));

    Member& found = Find(member);
    // The count covers get, put and call alike. For example, a property read once and then set
    // makes the set call number 2.
    const int count = ++found.calls;
    // Precedence is a reply for this exact call number, then property behaviour, then the
    // unknown-name failure, then the every-call reply.
    if (const auto scripted = found.by_call.find(count); scripted != found.by_call.end()) {
        return scripted->second.Run(arguments);
    }
    if (found.property) {
        // A put stores its first argument and returns Empty. A get or a call, or a put with no
        // arguments, returns the stored value.
        if (invocation == Invocation::kPut && !arguments.empty()) {
            found.property = arguments.front().value();
            return {};
        }
        return *found.property;
    }
    if (!found.declared) {
        throw Failure(kUnknownName, u"Unknown name.");
    }
    return found.every_call.Run(arguments);
}

std::string Describe(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::kEmpty:
            return "Empty";
        case Value::Kind::kBoolean:
            return value.ToInt32() != 0 ? "True" : "False";
        case Value::Kind::kInt16:
            return "int16:" + std::to_string(value.ToInt32());
        case Value::Kind::kInt32:
            return "int32:" + std::to_string(value.ToInt32());
        case Value::Kind::kText:
            return Quoted(value.ToText());
        case Value::Kind::kObject:
            break;
    }
    const auto* reference = dynamic_cast<const FakeReference*>(value.ToObject().get());
    return reference != nullptr ? "<" + ToUtf8(reference->name()) + ">" : "<object>";
}

}  // namespace rss::fakes

namespace rss {
void PrintTo(const Value& value, std::ostream* out) {
    *out << fakes::Describe(value);
}
}  // namespace rss
