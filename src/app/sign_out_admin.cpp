/*
 * Signs users out of the host's company by connecting to its database directly. It reads the
 * server, database, user and password from the host's current company file, creates a connection
 * object by class and interface id, and sets its mode and timeouts. It then opens the connection,
 * runs one UPDATE and closes it. Every step shares one ResumeNext, so a failed step does not stop
 * the ones after it.
 */
#include "app/sign_out_admin.h"

#include <cstdint>

#include "automation/resume_next.h"
#include "host/host_application.h"

namespace rss {

namespace {

constexpr TextView kAdoConnectionClassId = u"{00000514-0000-0010-8000-00AA006D2EA4}";
constexpr TextView kAdoConnectionInterfaceId = u"{00000550-0000-0010-8000-00AA006D2EA4}";
constexpr std::int32_t kModeShareDenyNone = 16;
constexpr std::int16_t kTimeoutSeconds = 120;
constexpr TextView kResetActivityCounters = u"UPDATE [User] SET ActivityCounter = 0";

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

// "a;b" becomes "\"a;b\"", say "hi" becomes "say ""hi""" inside quotes, and "=x" becomes "\"=x\"".
Text ConnectionStringValue(const Text& value) {
    // A leading "=" would join the keyword before it, where "==" stands for "=".
    const bool needs_quotes =
        value.find_first_of(u";\"'") != Text::npos ||
        (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || value.front() == u'='));
    if (!needs_quotes) {
        return value;
    }
    Text quoted = u"\"";
    for (const char16_t c : value) {
        quoted += c;
        if (c == u'"') {
            quoted += c;
        }
    }
    quoted += u'"';
    return quoted;
}

Text SignOutConnectionString(const Text& server_name, const Text& database, const Text& user_name) {
    // The password is left out; Open receives it separately, along with the user name.
    return u"Provider=SQLOLEDB;Data Source=" + ConnectionStringValue(server_name) + u";Initial Catalog=" +
           ConnectionStringValue(database) + u";User ID=" + ConnectionStringValue(user_name) +
           u";Connect Timeout=120";
}

void SignOutAdmin(const ObjectRef& app_object, ObjectFactory& objects) {
    ResumeNext on_error;
    auto read = [&](TextView property) { return host::ReadCurrentCompanyFile(app_object, property); };

    Text connection_string;
    on_error.Step([&] {
        const Text server_name = read(u"ServerName").ToText();
        const Text database = read(u"Database").ToText();
        const Text user_name = read(u"UserName").ToText();
        connection_string = SignOutConnectionString(server_name, database, user_name);
    });

    ObjectRef connection;
    on_error.Step([&] {
        // The class and interface ids are passed as their brace-enclosed text forms.
        connection = objects.CreateObjectFromClassId(kAdoConnectionClassId, kAdoConnectionInterfaceId);
    });

    // A state that cannot be read or compared falls through to the Close.
    bool is_open = true;
    // Only a State equal to 1 counts as open; when the read or comparison fails, is_open stays
    // true.
    on_error.Step([&] { is_open = connection.Get(u"State").ToInt32() == 1; });
    if (is_open) {
        on_error.Step([&] { connection.Call(u"Close"); });
    }
    // Mode and the timeouts are set after any Close, while the connection is shut.
    on_error.Step([&] { connection.Put(u"Mode", Value(kModeShareDenyNone)); });
    on_error.Step([&] { connection.Put(u"ConnectionTimeout", Value(kTimeoutSeconds)); });
    on_error.Step([&] { connection.Put(u"CommandTimeout", Value(kTimeoutSeconds)); });
    on_error.Step([&] {
        // The password lives only for this call.
        const Value user_name = read(u"UserName");
        const Value password = read(u"Password");
        // The connection string goes by reference and the credentials by value.
        connection.Call(u"Open", {Argument::ByRef(connection_string), Argument::ByValue(user_name),
                                  Argument::ByValue(password)});
    });
    on_error.Step(
        [&] { connection.Call(u"Execute", {Argument::ByValue(Value(Text(kResetActivityCounters)))}); });
    on_error.Step([&] { connection.Call(u"Close"); });
    // The reference is released even when earlier steps failed.
    connection.Reset();
}

}  // namespace rss
