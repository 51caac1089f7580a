// The ADO Connection stand-in as SignOutAdmin meets it: created in-process from ADO's class id.

#include <gtest/gtest.h>

#include "ado/ado_connection.h"
#include "common/journal.h"
#include "tests/dispatch_client.h"
#include "tests/test_names.h"
#include "tests/test_world.h"

namespace standin::test {
namespace {

// Short names for the invoke kinds that the tests pass to Invoke.
constexpr WORD kMethod = DISPATCH_METHOD;
constexpr WORD kGet = DISPATCH_PROPERTYGET;
constexpr WORD kPut = DISPATCH_PROPERTYPUT;
// These are the error numbers the tests expect for work on a closed connection and for a refused
// login.
constexpr HRESULT kObjectClosed = static_cast<HRESULT>(0x800A0E78);
constexpr HRESULT kLoginFailed = static_cast<HRESULT>(0x80040E4D);

// Creation goes through COM with ADO's class id, so it reaches whatever server is registered
// in-process under it. The result is ignored, and SetUp asserts the pointer is not null.
ComPtr<IDispatch> CreateConnection() {
    ComPtr<IDispatch> connection;
    ::CoCreateInstance(kAdoConnectionClassId, nullptr, CLSCTX_INPROC_SERVER, kAdoConnectionInterfaceId,
                       &connection);
    return connection;
}

// The values are spliced in unquoted, so a ';' in any of them splits the string.
// OpensOnlyWellFormedSqlOledbStrings relies on this.
std::wstring ConnectionString(const std::wstring& server,
                              const std::wstring& catalog,
                              const std::wstring& user) {
    return L"Provider=SQLOLEDB;Data Source=" + server + L";Initial Catalog=" + catalog + L";User ID=" + user +
           L";Connect Timeout=120";
}

class AdoConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test gets a company of its own, named after the test, holding two user rows with
        // activity counters 3 and 1.
        CompanySetup setup = WithUsers({{L"Admin", L"", 3}, {L"Clerk", L"x", 1}});
        setup.name = CurrentTestName();
        company_ = CreateCompany(setup);
        connection_ = CreateConnection();
        ASSERT_NE(connection_, nullptr);
    }

    Outcome Open(const std::wstring& text, const std::wstring& user, const std::wstring& password) {
        Args args;
        // The connection string goes by reference and the user and password by value, which the
        // journal shows as "BSTR&:" and "BSTR:".
        args.TextRef(text).Text(user).Text(password);
        return Invoke(connection_.Get(), L"Open", kMethod, args);
    }

    Outcome OpenCompanyDatabase(const std::wstring& password = kTestLoginPassword) {
        // The password defaults to the right one, so only tests that want a refusal pass another.
        return Open(ConnectionString(kTestServer, CurrentTestName(), kTestLogin), kTestLogin, password);
    }

    Outcome Execute(const std::wstring& sql) {
        Args args;
        args.Text(sql);
        return Invoke(connection_.Get(), L"Execute", kMethod, args);
    }

    LONG State() { return Invoke(connection_.Get(), L"State", kGet).Int32(); }

    TestCompany company_;
    ComPtr<IDispatch> connection_;
};

// Querying IUnknown through IDispatch and directly must give the same pointer, as COM identity
// requires. A new connection starts closed (State 0).
TEST_F(AdoConnectionTest, AnswersAdoInterfacesOnOneObject) {
    ComPtr<IUnknown> by_dispatch;
    ComPtr<IUnknown> by_unknown;
    ComPtr<IDispatch> dispatch;
    ASSERT_HRESULT_SUCCEEDED(connection_.As(&dispatch));
    ASSERT_HRESULT_SUCCEEDED(dispatch.As(&by_dispatch));
    ASSERT_HRESULT_SUCCEEDED(connection_.As(&by_unknown));
    EXPECT_EQ(by_dispatch.Get(), by_unknown.Get());
    EXPECT_EQ(State(), 0);
}

// This test uses its own connection inside the journal's scope, so that its "created" and
// "released" lines both land in the journal.
TEST_F(AdoConnectionTest, SignsOutEveryUser) {
    std::vector<std::wstring> lines;
    std::string bytes;
    {
        const JournalFile journal(CurrentTestName());
        ComPtr<IDispatch> connection = CreateConnection();
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(Invoke(connection.Get(), L"State", kGet).Int32(), 0);
        Args mode;
        EXPECT_TRUE(Invoke(connection.Get(), L"Mode", kPut, mode.Int32(16)).Succeeded());
        Args connection_timeout;
        EXPECT_TRUE(
            Invoke(connection.Get(), L"ConnectionTimeout", kPut, connection_timeout.Int16(120)).Succeeded());
        Args command_timeout;
        EXPECT_TRUE(
            Invoke(connection.Get(), L"CommandTimeout", kPut, command_timeout.Int16(120)).Succeeded());
        Args open;
        open.TextRef(ConnectionString(kTestServer, CurrentTestName(), kTestLogin))
            .Text(kTestLogin)
            .Text(kTestLoginPassword);
        const Outcome opened = Invoke(connection.Get(), L"Open", kMethod, open);
        EXPECT_TRUE(opened.Succeeded()) << opened.description;
        Args execute;
        EXPECT_TRUE(Invoke(connection.Get(), L"Execute", kMethod,
                           execute.Text(L"UPDATE [User] SET ActivityCounter = 0"))
                        .Succeeded());
        EXPECT_TRUE(Invoke(connection.Get(), L"Close", kMethod).Succeeded());
        // The connection is released before the lines are read, so that the "released" line is
        // already written.
        connection.Reset();
        lines = journal.Lines();
        bytes = journal.Bytes();
    }
    // The counters were 3 and 1 before the UPDATE, so a sum of 0 shows that it reached every row.
    // The journal bytes must not hold the password.
    EXPECT_EQ(QueryValue(company_, L"SELECT SUM(ActivityCounter) FROM [User]"), L"0");
    EXPECT_EQ(bytes.find("Clerk pass"), std::string::npos);
    ASSERT_FALSE(lines.empty());
    // Objects are numbered per process: take this one's name from its first line.
    const std::wstring name = lines[0].substr(4, lines[0].find(L' ', 4) - 4);
    // The password argument appears in the journal only as "matched", never as its text.
    const std::wstring open_line = L"ado " + name + L" Open method(BSTR&:" +
                                   QuoteText(ConnectionString(kTestServer, CurrentTestName(), kTestLogin)) +
                                   L", BSTR:\"clerk\", BSTR:matched) -> ok";
    // The journal must hold one line per call, in call order, between "created" and "released".
    const std::vector<std::wstring> expected = {
        L"ado " + name + L" created",
        L"ado " + name + L" State get() -> I4:0",
        L"ado " + name + L" Mode put(I4:16) -> ok",
        L"ado " + name + L" ConnectionTimeout put(I2:120) -> ok",
        L"ado " + name + L" CommandTimeout put(I2:120) -> ok",
        open_line,
        L"ado " + name + L" Execute method(BSTR:\"UPDATE [User] SET ActivityCounter = 0\") -> ok",
        L"ado " + name + L" Close method() -> ok",
        L"ado " + name + L" released",
    };
    EXPECT_EQ(lines, expected);
}

struct RefusalCase {
    const char* name;
    const wchar_t* server;
    const wchar_t* catalog;  // nullptr: the test's own company
    const wchar_t* user;
    const wchar_t* password;
    HRESULT number;
    const wchar_t* description;
};

// Test names carry the case name; this keeps gtest from printing the bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case inherits SetUp, so it runs against a fresh company and a new closed connection.
class AdoOpenRefusalTest : public AdoConnectionTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(AdoOpenRefusalTest, StaysClosed) {
    const RefusalCase& c = GetParam();
    // A null catalog means the test's own company, so only the server, user or password makes the
    // Open fail.
    const Outcome refused =
        Open(ConnectionString(c.server, c.catalog == nullptr ? CurrentTestName() : c.catalog, c.user), c.user,
             c.password);
    // A refusal arrives as DISP_E_EXCEPTION carrying the case's number and description, and the
    // connection stays closed.
    EXPECT_EQ(refused.result, DISP_E_EXCEPTION);
    EXPECT_EQ(refused.number, c.number);
    EXPECT_EQ(refused.description, c.description);
    EXPECT_EQ(State(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Logins,
    AdoOpenRefusalTest,
    testing::Values(
        RefusalCase{"WrongPassword", kTestServer, nullptr, kTestLogin, L"clerk pass 1", kLoginFailed,
                    L"Login failed for user 'clerk'."},
        RefusalCase{"UnknownLogin", kTestServer, nullptr, L"sa", kTestLoginPassword, kLoginFailed,
                    L"Login failed for user 'sa'."},
        RefusalCase{"UnknownServer", L"NOWHERE", nullptr, kTestLogin, kTestLoginPassword, E_FAIL,
                    L"[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied."},
        RefusalCase{"UnknownDatabase", kTestServer, L"Ghost", kTestLogin, kTestLoginPassword, E_FAIL,
                    L"Cannot open database \"Ghost\" requested by the login. The login failed."}),
    [](const testing::TestParamInfo<RefusalCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(AdoConnectionTest, OpensOnlyWellFormedSqlOledbStrings) {
    // A provider other than SQLOLEDB is refused with its own number and message.
    const Outcome other_provider =
        Open(L"Provider=MSDASQL;Data Source=STANDIN-TEST", kTestLogin, kTestLoginPassword);
    EXPECT_EQ(other_provider.number, static_cast<HRESULT>(0x800A0E7A));
    EXPECT_EQ(other_provider.description, L"Provider cannot be found. It may not be properly installed.");
    // A server name holding a semicolon is not repaired.
    const Outcome malformed =
        Open(ConnectionString(L"SQL;1", CurrentTestName(), kTestLogin), kTestLogin, kTestLoginPassword);
    EXPECT_EQ(malformed.number, E_FAIL);
    EXPECT_EQ(malformed.description, L"The connection string is not in the OLE DB form.");
    // Keys are matched ignoring case, blanks after ';' are allowed, and values may be quoted in
    // double or single quotes. This string opens, and State becomes 1.
    const Outcome quoted =
        Open(L"provider=sqloledb; data source=\"STANDIN-TEST\"; initial catalog='" + CurrentTestName() + L"'",
             kTestLogin, kTestLoginPassword);
    EXPECT_TRUE(quoted.Succeeded()) << quoted.description;
    EXPECT_EQ(State(), 1);
}

TEST_F(AdoConnectionTest, ClosedConnectionRefusesWork) {
    for (const Outcome& outcome :
         {Execute(L"UPDATE [User] SET ActivityCounter = 0"), Invoke(connection_.Get(), L"Close", kMethod)}) {
        EXPECT_EQ(outcome.number, kObjectClosed);
        EXPECT_EQ(outcome.description, L"Operation is not allowed when the object is closed.");
    }
    ASSERT_TRUE(OpenCompanyDatabase().Succeeded());
    EXPECT_TRUE(Invoke(connection_.Get(), L"Close", kMethod).Succeeded());
    // After Close, Execute is refused again, and the two Item rows still present show that the
    // DELETE never ran.
    EXPECT_EQ(Execute(L"DELETE FROM Item").number, kObjectClosed);
    EXPECT_EQ(QueryValue(company_, L"SELECT COUNT(*) FROM Item"), L"2");
}

TEST_F(AdoConnectionTest, FailingStatementCarriesTheDatabaseMessage) {
    ASSERT_TRUE(OpenCompanyDatabase().Succeeded());
    // The misspelled table makes the statement fail with the database's own message, and the
    // connection stays open (State 1).
    const Outcome failed = Execute(L"UPDATE [Users] SET ActivityCounter = 0");
    EXPECT_EQ(failed.number, static_cast<HRESULT>(0x80040E14));
    EXPECT_EQ(failed.description, L"[SQLite]no such table: Users (1)");
    EXPECT_EQ(State(), 1);
}

TEST_F(AdoConnectionTest, SettingsKeepTheirValues) {
    // ConnectionTimeout starts at 15. The put below uses a lowercase name, so member names are
    // matched ignoring case.
    EXPECT_EQ(Invoke(connection_.Get(), L"ConnectionTimeout", kGet).Int32(), 15);
    Args timeout;
    ASSERT_TRUE(Invoke(connection_.Get(), L"connectiontimeout", kPut, timeout.Int16(120)).Succeeded());
    EXPECT_EQ(Invoke(connection_.Get(), L"ConnectionTimeout", kGet).Int32(), 120);
    ASSERT_TRUE(OpenCompanyDatabase().Succeeded());
    Args mode;
    const Outcome mode_while_open = Invoke(connection_.Get(), L"Mode", kPut, mode.Int32(16));
    // Mode cannot be put while the connection is open, while CommandTimeout can be, and as I4 as
    // well as I2.
    EXPECT_EQ(mode_while_open.number, static_cast<HRESULT>(0x800A0E79));
    Args command_timeout;
    EXPECT_TRUE(Invoke(connection_.Get(), L"CommandTimeout", kPut, command_timeout.Int32(60)).Succeeded());
    EXPECT_EQ(Invoke(connection_.Get(), L"CommandTimeout", kGet).Int32(), 60);
}

TEST_F(AdoConnectionTest, JournalShowsOnlyWhetherThePasswordMatched) {
    std::vector<std::wstring> lines;
    std::string bytes;
    {
        const JournalFile journal(CurrentTestName());
        // The wrong password fails with kLoginFailed, and the right one then succeeds on the same
        // connection.
        EXPECT_EQ(OpenCompanyDatabase(L"wrong-password").number, kLoginFailed);
        EXPECT_TRUE(OpenCompanyDatabase().Succeeded());
        lines = journal.Lines();
        bytes = journal.Bytes();
    }
    // Only the two Open calls are journaled. Each line shows whether the password matched, and
    // neither password's text appears in the bytes.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(L", BSTR:did not match) -> failed 0x80040E4D \"Login failed for user 'clerk'.\""),
              std::wstring::npos);
    EXPECT_NE(lines[1].find(L", BSTR:matched) -> ok"), std::wstring::npos);
    EXPECT_EQ(bytes.find("wrong-password"), std::string::npos);
    EXPECT_EQ(bytes.find("Clerk pass"), std::string::npos);
}

}  // namespace
}  // namespace standin::test
