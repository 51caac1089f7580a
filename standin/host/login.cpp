/*
 * Decides an OpenCompany from the company's user rows in three steps. It first looks for a user
 * whose name and password match. Failing that, it takes the administrator when nobody has a
 * password and no credentials were given. It then refuses a match when the administrator is the
 * only user and still active.
 */
#include "host/login.h"

#include <algorithm>

#include "common/secrets.h"
#include "windows/equals_ignoring_case.h"

namespace standin {

LoginDecision DecideLogin(const std::vector<UserRow>& users,
                          std::wstring_view administrator,
                          std::wstring_view user_name,
                          std::wstring_view password) {
    LoginDecision decision;
    const UserRow* match = nullptr;
    for (const UserRow& user : users) {
        // The first row that matches wins, so a later row with the same name is never considered.
        if (rss::win::EqualsIgnoringCase(user.name, user_name) &&
            PasswordMatches(user.password_hash, password)) {
            match = &user;
            break;
        }
    }
    const bool any_password = std::any_of(users.begin(), users.end(),
                                          [](const UserRow& user) { return !user.password_hash.empty(); });
    decision.password_matched = match != nullptr;
    // This fallback needs an empty name, an empty password, no user with a hash and at least one
    // user. With no users at all, the result stays kLoginRequired.
    if (match == nullptr && user_name.empty() && password.empty() && !any_password && !users.empty()) {
        const auto admin = std::find_if(users.begin(), users.end(), [&](const UserRow& user) {
            return rss::win::EqualsIgnoringCase(user.name, administrator);
        });
        // The fallback takes the first row named like the administrator, ignoring case, or else
        // the first row.
        match = admin != users.end() ? &*admin : &users.front();
        decision.password_matched = true;
    }
    // With no match, the default outcome kLoginRequired is returned and the user is left empty.
    if (match == nullptr) {
        return decision;
    }
    decision.user = match->name;
    const bool admin_alone =
        users.size() == 1 && rss::win::EqualsIgnoringCase(users.front().name, administrator);
    // Example: a single row "admin" with counter 3 and administrator "Admin" gives kAdminLoggedIn,
    // with the user still set.
    decision.outcome = admin_alone && users.front().activity_counter != 0
                           ? LoginDecision::Outcome::kAdminLoggedIn
                           : LoginDecision::Outcome::kOpen;
    return decision;
}

}  // namespace standin
