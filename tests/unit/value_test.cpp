/*
 * Checks Value's conversions and its comparison. ToInt32 runs over a table of cases, and each case
 * holds either an expected number or an expected failure. ToText is checked for every kind but
 * objects, and equality must tell kinds apart. A case with no number passes only when the
 * conversion raises a Failure numbered 13.
 */
#include "automation/value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "automation/failure.h"
#include "automation/text.h"
#include "case_name.h"

namespace rss {
namespace {

// One ToInt32 case. Its name also names the generated test.
struct Int32Case {
    const char* name;
    Value value;
    std::optional<std::int32_t> number;  // nothing: Type mismatch
};

// Lets test output show a case by its name instead of its raw bytes.
void PrintTo(const Int32Case& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ValueToInt32Test : public testing::TestWithParam<Int32Case> {};

TEST_P(ValueToInt32Test, ConvertsAsAnAssignmentToALong) {
    if (GetParam().number) {
        EXPECT_EQ(GetParam().value.ToInt32(), *GetParam().number);
        return;
    }
    try {
        GetParam().value.ToInt32();
        // Reached only when ToInt32 returned normally, which a case without a number forbids.
        ADD_FAILURE() << "no failure raised";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 13u);
    }
}

// 2147483647 and -2147483648 are the int32 edges, so one past either edge must fail rather than
// wrap, and so must a 20-digit number. Blanks around the digits and one leading sign are accepted,
// but an empty text or a lone sign is not.
const Int32Case kInt32Cases[] = {
    {"Empty", Value(), 0},
    {"True", Value(true), -1},
    {"False", Value(false), 0},
    {"Int16", Value(std::int16_t{-5}), -5},
    {"Text", Value(u"42"), 42},
    {"TextWithBlanksAndSign", Value(u"  -42 "), -42},
    {"TextWithPlus", Value(u"+7"), 7},
    {"LargestLong", Value(u"2147483647"), std::numeric_limits<std::int32_t>::max()},
    {"SmallestLong", Value(u"-2147483648"), std::numeric_limits<std::int32_t>::min()},
    {"TextTooLarge", Value(u"2147483648"), std::nullopt},
    {"TextTooSmall", Value(u"-2147483649"), std::nullopt},
    {"TextOfManyDigits", Value(u"99999999999999999999"), std::nullopt},
    {"EmptyText", Value(u""), std::nullopt},
    {"SignAlone", Value(u"-"), std::nullopt},
    {"Letters", Value(u"12ab"), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValueToInt32Test, testing::ValuesIn(kInt32Cases), CaseName());

TEST(Value, ToTextGivesTheTextOfEveryKindButObjects) {
    EXPECT_EQ(Value().ToText(), u"");
    EXPECT_EQ(Value(true).ToText(), u"True");
    EXPECT_EQ(Value(false).ToText(), u"False");
    EXPECT_EQ(Value(std::int16_t{-32768}).ToText(), u"-32768");
    // Written as -2147483647 - 1 because 2147483648 does not fit an int, so the literal
    // -2147483648 would get a wider type.
    EXPECT_EQ(Value(std::int32_t{-2147483647 - 1}).ToText(), u"-2147483648");
    EXPECT_EQ(Value(u"as is ").ToText(), u"as is ");
}

TEST(Value, KindsStayApartInComparison) {
    // Equal numbers in different integer kinds must compare unequal, and so must empty text
    // against an empty Value.
    EXPECT_NE(Value(std::int16_t{1}), Value(std::int32_t{1}));
    EXPECT_NE(Value(u""), Value());
}

}  // namespace
}  // namespace rss
