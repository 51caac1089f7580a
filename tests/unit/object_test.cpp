/*
 * Checks the late-bound object reference and its arguments. An empty reference, or one made from a
 * value holding no object, raises numbered failures. A reference to a fake reaches members by name
 * as a get, put or call and passes a callee's failure through unchanged. By-reference arguments
 * carry a callee's writes back into the caller's variable, converting between text and numbers.
 * By-value arguments keep what they were given.
 */
#include "automation/object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "automation/failure.h"
#include "fakes/fake_object.h"

namespace rss {
namespace {

using fakes::FakeObject;
using fakes::Journal;

// Fails the test if the step returns normally. Otherwise the test compares the Failure's number
// and description, and other exception types are not caught here.
void ExpectFailure(const std::function<void()>& step, std::uint32_t number, TextView description) {
    try {
        step();
        ADD_FAILURE() << "no failure raised";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), number);
        EXPECT_EQ(failure.description(), description);
    }
}

// Every kind of use of an empty reference raises number 91 with the same description.
TEST(ObjectRef, EmptyReferenceRaisesObjectNotSetOnEveryUse) {
    const ObjectRef empty;
    const Text not_set = u"Object variable or With block variable not set";
    ExpectFailure([&] { empty.Get(u"DAL"); }, 91, not_set);
    ExpectFailure([&] { empty.Put(u"Mode", Value(std::int32_t{16})); }, 91, not_set);
    ExpectFailure([&] { empty.Call(u"Execute"); }, 91, not_set);
}

TEST(ObjectRef, FromAValueThatIsNoObjectRaisesObjectRequired) {
    // Both a text value and an empty Value raise 424.
    ExpectFailure([] { ObjectRef::From(Value(u"text")); }, 424, u"Object required");
    ExpectFailure([] { ObjectRef::From(Value()); }, 424, u"Object required");
}

class ObjectRefInvokeTest : public testing::Test {
protected:
    // The fake writes to this journal, and its name "X" prefixes each of its lines.
    std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
    std::shared_ptr<FakeObject> fake_ = FakeObject::Create(journal_, u"X");
    // This is declared after fake_, so the fake exists when Ref() is called; member order matters
    // here.
    ObjectRef ref_ = fake_->Ref();
};

TEST_F(ObjectRefInvokeTest, ReachesMembersByNameWithTheKindOfInvocation) {
    fake_->On(u"Name").Returns(Value(u"n"));
    fake_->On(u"Mode");
    fake_->On(u"Open");
    Text connection_string = u"Provider=x";
    EXPECT_EQ(ref_.Get(u"Name"), Value(u"n"));
    ref_.Put(u"Mode", Value(std::int32_t{16}));
    // The journal marks a by-reference argument with & and types by-value numbers, as in int16:5.
    ref_.Call(u"Open", {Argument::ByRef(connection_string), Argument::ByValue(Value(std::int16_t{5}))});
    EXPECT_THAT(journal_->Lines(),
                testing::ElementsAre("X.Name", "X.Mode = int32:16", R"(X.Open(&"Provider=x", int16:5))"));
    const std::vector<fakes::HostCall> calls = journal_->Calls();
    EXPECT_EQ(calls[0].invocation, Invocation::kGet);
    EXPECT_EQ(calls[1].invocation, Invocation::kPut);
    // The value of a put is passed by value.
    EXPECT_FALSE(calls[1].arguments.at(0).by_reference);
    EXPECT_EQ(calls[2].invocation, Invocation::kCall);
}

TEST_F(ObjectRefInvokeTest, AFailureOfTheCalleeComesBackUnchanged) {
    // The callee's number and description reach the caller as given.
    fake_->On(u"Execute").Fails(0x80040E14, u"Incorrect syntax near ';'.");
    ExpectFailure([&] { ref_.Call(u"Execute"); }, 0x80040E14, u"Incorrect syntax near ';'.");
}

TEST(Argument, ByReferenceTextTakesWhatTheCalleeWrites) {
    Text variable = u"before";
    Argument argument = Argument::ByRef(variable);
    EXPECT_TRUE(argument.by_reference());
    // value() reads the bound variable, before and after the write back.
    EXPECT_EQ(argument.value(), Value(u"before"));
    argument.WriteBack(Value(u"after"));
    EXPECT_EQ(variable, u"after");
    EXPECT_EQ(argument.value(), Value(u"after"));
}

TEST(Argument, ByReferenceTextTakesNumbersAsTheirText) {
    Text variable;
    Argument argument = Argument::ByRef(variable);
    // A number written into a text variable becomes its text, here -42 becoming "-42".
    argument.WriteBack(Value(std::int32_t{-42}));
    EXPECT_EQ(variable, u"-42");
}

TEST(Argument, ByReferenceNumberConvertsTextOrRaisesTypeMismatch) {
    std::int32_t variable = 7;
    Argument argument = Argument::ByRef(variable);
    // Text with surrounding spaces converts, so " 12 " gives 12. Text that is not a number raises
    // 13 and leaves the variable at its last value.
    argument.WriteBack(Value(u" 12 "));
    EXPECT_EQ(variable, 12);
    ExpectFailure([&] { argument.WriteBack(Value(u"abc")); }, 13, u"Type mismatch");
    EXPECT_EQ(variable, 12);
}

TEST(Argument, ObjectWrittenIntoTextRaisesTypeMismatchAndKeepsTheVariable) {
    const auto fake = FakeObject::Create(std::make_shared<Journal>(), u"X");
    Text variable = u"kept";
    Argument argument = Argument::ByRef(variable);
    // An object cannot be written into text: the write raises 13 and keeps "kept".
    ExpectFailure([&] { argument.WriteBack(fake->AsValue()); }, 13, u"Type mismatch");
    EXPECT_EQ(variable, u"kept");
}

TEST(Argument, ByValueIgnoresWrites) {
    Argument argument = Argument::ByValue(Value(u"given"));
    EXPECT_FALSE(argument.by_reference());
    // A write into a by-value argument changes nothing.
    argument.WriteBack(Value(u"written"));
    EXPECT_EQ(argument.value(), Value(u"given"));
}

TEST_F(ObjectRefInvokeTest, CalleeWritesReachTheCallersVariable) {
    // WritesBack(1, ...) writes into the second argument by zero-based index. So out receives the
    // path and name keeps its text.
    fake_->On(u"ReadRegistryString").WritesBack(1, Value(u"C:\\co.smc"));
    Text name = u"LastCompanyFile";
    Text out;
    ref_.Call(u"ReadRegistryString", {Argument::ByRef(name), Argument::ByRef(out)});
    EXPECT_EQ(out, u"C:\\co.smc");
    EXPECT_EQ(name, u"LastCompanyFile");
}

}  // namespace
}  // namespace rss
