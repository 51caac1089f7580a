/*
 * Table-driven test of DecideLogin: each LoginCase gives the [User] rows, the name and password
 * typed, and the expected outcome, logged-in user and match flag, and one test body compares all
 * three. The cases cover a company with no passwords, a named user, an unknown user, a password
 * typed where none is set, right and wrong passwords, an admin whose activity counter is not zero,
 * and an empty user table.
 */
#include "host/login.h"

#include <gtest/gtest.h>

#include "common/secrets.h"

namespace standin {
namespace {

using Outcome = LoginDecision::Outcome;

// Each row in users is {name, password hash, activity counter}, and an empty hash means no
// password. The expected user is spelled as its row spells it, not as typed: "clerk" typed gives
// "Clerk". It is empty whenever the outcome is kLoginRequired.
struct LoginCase {
    const char* name;
    std::vector<UserRow> users;
    const wchar_t* user_name;
    const wchar_t* password;
    Outcome outcome;
    const wchar_t* logged_in;
    bool password_matched;
};

// Test names carry the case name; this keeps gtest from printing the bytes.
void PrintTo(const LoginCase& c, std::ostream* out) {
    *out << c.name;
}

// Built once, before any case runs, with salt "s". "Secret" fails against it while the typed name
// "ADMIN" still finds the row "Admin", so names match without regard to case but passwords do not.
const std::wstring kSecretHash = MakePasswordHash(L"secret", L"s");

class DecideLoginTest : public testing::TestWithParam<LoginCase> {};

TEST_P(DecideLoginTest, Decides) {
    const LoginCase& c = GetParam();
    // Every case passes L"Admin" here. In NoPasswordsAdminFirst, no name is typed and the row
    // "admin" wins over the earlier row "Clerk", so this argument picks the user whatever the row
    // order and letter case.
    const LoginDecision decision = DecideLogin(c.users, L"Admin", c.user_name, c.password);
    // An activity counter above zero changes the outcome only for a lone user. In
    // AdminAloneStillActive the counter is 2 and the result is kAdminLoggedIn, while in
    // AdminActiveNotAlone the counter is 1 beside a second row and the result is kOpen. In
    // LoginComesFirst a missing password is reported before the counter is considered.
    EXPECT_EQ(decision.outcome, c.outcome);
    EXPECT_EQ(decision.user, c.logged_in);
    EXPECT_EQ(decision.password_matched, c.password_matched);
}

// The name generator turns each case's name into the test name, for example
// Cases/DecideLoginTest.Decides/WrongPassword. Every name is letters only, which gtest needs.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    DecideLoginTest,
    testing::Values(
        LoginCase{"NoPasswordsNoCredentials", {{L"Admin", L"", 0}}, L"", L"", Outcome::kOpen, L"Admin", true},
        LoginCase{"NoPasswordsAdminFirst",
                  {{L"Clerk", L"", 0}, {L"admin", L"", 0}},
                  L"",
                  L"",
                  Outcome::kOpen,
                  L"admin",
                  true},
        LoginCase{"NamedUserWithoutPassword",
                  {{L"Admin", L"", 0}, {L"Clerk", L"", 0}},
                  L"clerk",
                  L"",
                  Outcome::kOpen,
                  L"Clerk",
                  true},
        LoginCase{"UnknownUser", {{L"Admin", L"", 0}}, L"Nobody", L"", Outcome::kLoginRequired, L"", false},
        LoginCase{"PasswordGivenWhereNoneIsSet",
                  {{L"Admin", L"", 0}},
                  L"Admin",
                  L"x",
                  Outcome::kLoginRequired,
                  L"",
                  false},
        LoginCase{"PasswordsAndNoCredentials",
                  {{L"Admin", kSecretHash, 0}},
                  L"",
                  L"",
                  Outcome::kLoginRequired,
                  L"",
                  false},
        LoginCase{"WrongPassword",
                  {{L"Admin", kSecretHash, 0}},
                  L"Admin",
                  L"Secret",
                  Outcome::kLoginRequired,
                  L"",
                  false},
        LoginCase{"RightPassword",
                  {{L"Admin", kSecretHash, 0}},
                  L"ADMIN",
                  L"secret",
                  Outcome::kOpen,
                  L"Admin",
                  true},
        LoginCase{"AdminAloneStillActive",
                  {{L"Admin", L"", 2}},
                  L"",
                  L"",
                  Outcome::kAdminLoggedIn,
                  L"Admin",
                  true},
        LoginCase{"AdminActiveNotAlone",
                  {{L"Admin", L"", 1}, {L"Clerk", L"", 0}},
                  L"",
                  L"",
                  Outcome::kOpen,
                  L"Admin",
                  true},
        LoginCase{"LoginComesFirst",
                  {{L"Admin", kSecretHash, 1}},
                  L"",
                  L"",
                  Outcome::kLoginRequired,
                  L"",
                  false},
        LoginCase{"AdminWithPasswordStillActive",
                  {{L"Admin", kSecretHash, 1}},
                  L"Admin",
                  L"secret",
                  Outcome::kAdminLoggedIn,
                  L"Admin",
                  true},
        LoginCase{"NoUsers", {}, L"", L"", Outcome::kLoginRequired, L"", false}),
    [](const testing::TestParamInfo<LoginCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace standin
