#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct UserRow {
    std::wstring name;
    std::wstring password_hash;  // empty: no password
    long long activity_counter = 0;
};

struct LoginDecision {
    enum class Outcome { kOpen, kLoginRequired, kAdminLoggedIn };
    Outcome outcome = Outcome::kLoginRequired;
    // The user who is logged in on kOpen (and who was matched on kAdminLoggedIn).
    std::wstring user;
    // Whether the given user name and password matched a user: what the journal shows for the password.
    bool password_matched = false;
};

// How the host decides an OpenCompany. A user matches when the names are equal, ignoring case, and the
// password matches the user's hash. With an empty user name and no passwords in the company, the
// administrator (or else the first user) is taken. No match: login required. A match while the
// administrator is the company's only user and still counts as active: refused as logged in.
LoginDecision DecideLogin(const std::vector<UserRow>& users,
                          std::wstring_view administrator,
                          std::wstring_view user_name,
                          std::wstring_view password);

}  // namespace standin
