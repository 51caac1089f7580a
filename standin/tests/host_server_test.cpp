// The host stand-in as its clients meet it: created by ProgID in a process of its own, reached by name.

#include <gtest/gtest.h>

#include <cwchar>

#include "common/call_counts.h"
#include "common/files.h"
#include "common/journal.h"
#include "common/registry.h"
#include "common/text.h"
#include "host/company_settings.h"
#include "tests/dispatch_client.h"
#include "tests/test_names.h"
#include "tests/test_world.h"
#include "windows/unique_handle.h"

namespace standin::test {
namespace {

// Flags for Invoke. The two HRESULTs are numbers that the host raises through EXCEPINFO when
// OpenCompany is refused, and they are compared with Outcome::number.
constexpr WORD kMethod = DISPATCH_METHOD;
constexpr WORD kGet = DISPATCH_PROPERTYGET;
constexpr HRESULT kLoginRequired = static_cast<HRESULT>(0x8004023D);
constexpr HRESULT kAdminLoggedIn = static_cast<HRESULT>(0x80040202);

// Resolves the ProgID to a CLSID and starts the object as a local server, so the host runs in a
// process of its own. Callers detect any failure by checking for a null pointer.
ComPtr<IDispatch> CreateHost() {
    CLSID class_id{};
    if (FAILED(::CLSIDFromProgID(L"VOZuz4.Application", &class_id))) {
        return nullptr;
    }
    ComPtr<IDispatch> host;
    ::CoCreateInstance(class_id, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, &host);
    return host;
}

// Reads the user's activity counter straight from the database, not through the host. The tests
// expect 1 while the user has the company open and 0 after a logout.
std::wstring ActivityOf(const TestCompany& company, const std::wstring& user) {
    return QueryValue(company, L"SELECT ActivityCounter FROM [User] WHERE UserName = " + SqlLiteral(user));
}

class HostServerTest : public testing::Test {
protected:
    // Each test gets a new Application object and calls BeginApplication first, because members
    // refuse until then. A failed assert here skips the test body.
    void SetUp() override {
        host_ = CreateHost();
        ASSERT_NE(host_, nullptr);
        ASSERT_TRUE(Invoke(host_.Get(), L"BeginApplication", kMethod).Succeeded());
    }

    static TestCompany Create(CompanySetup setup = {}) {
        // Prefixing the current test name keeps each test's company apart from every other test's
        // company.
        setup.name = CurrentTestName() + setup.name;
        return CreateCompany(setup);
    }

    Outcome Open(const std::wstring& file,
                 const std::wstring& user = L"",
                 const std::wstring& password = L"") {
        Args args;
        // The four arguments go in call order: the file by reference, an empty text by value, then
        // the user and password by reference, and the journal test sees them logged that way. On
        // success the result is the text key of the opened company.
        args.TextRef(file).Text(L"").TextRef(user).TextRef(password);
        return Invoke(host_.Get(), L"OpenCompany", kMethod, args);
    }

    Outcome LookUp(const std::wstring& key) {
        Args args;
        // Passes the key by reference to the host's company method. The method returns the company
        // object, or raises an error when no open company has that key.
        args.TextRef(key);
        return Invoke(host_.Get(), L"company", kMethod, args);
    }

    static ComPtr<IDispatch> ConnectionOf(IDispatch* company) {
        // Walks from Company to its DAL property and then to the DAL's Connection property. A
        // failed step gives null, because Object() returns null for anything but a dispatch value.
        const auto dal = Invoke(company, L"DAL", kGet).Object();
        return dal ? Invoke(dal.Get(), L"Connection", kGet).Object() : nullptr;
    }

    static Outcome Execute(IDispatch* connection, const std::wstring& sql) {
        Args args;
        args.TextRef(sql);
        return Invoke(connection, L"Execute", kMethod, args);
    }

    Outcome CompanyFileProperty(const std::wstring& name) {
        const auto file = Invoke(host_.Get(), L"CurrentCompanyFile", kGet).Object();
        // Fetches a new CurrentCompanyFile object on each call and reads one property from it.
        // Without that object, the default Outcome carries E_FAIL.
        return file ? Invoke(file.Get(), name, kGet) : Outcome{};
    }

    ComPtr<IDispatch> host_;
};

TEST_F(HostServerTest, OpensExecutesAndClosesTheCompany) {
    const TestCompany company = Create();
    const Outcome opened = Open(company.file);
    ASSERT_TRUE(opened.Succeeded()) << opened.description;
    // A fresh host hands out SM1 for its first open, and opening with no user name logs Admin in.
    EXPECT_EQ(opened.Text(), L"SM1");
    EXPECT_EQ(ActivityOf(company, L"Admin"), L"1");

    const auto company_object = LookUp(opened.Text()).Object();
    ASSERT_NE(company_object, nullptr);
    const auto connection = ConnectionOf(company_object.Get());
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(Execute(connection.Get(), L"UPDATE Item SET Price = 99 WHERE ItemCode = 'A100'").Succeeded());
    // A change made through the host's connection shows in a direct query of the same database.
    EXPECT_EQ(QueryValue(company, L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"99.0");

    EXPECT_TRUE(Invoke(host_.Get(), L"CloseCompany", kMethod).Succeeded());
    EXPECT_EQ(ActivityOf(company, L"Admin"), L"0");
    // The client still holds the connection object after CloseCompany, but its Execute is refused.
    // The item count stays at 2, so the DELETE never ran.
    const Outcome after_close = Execute(connection.Get(), L"DELETE FROM Item");
    EXPECT_EQ(after_close.number, static_cast<HRESULT>(0x80040306));
    EXPECT_EQ(QueryValue(company, L"SELECT COUNT(*) FROM Item"), L"2");
}

TEST_F(HostServerTest, FailingStatementRaisesTheDatabaseMessage) {
    const TestCompany company = Create();
    const auto company_object = LookUp(Open(company.file).Text()).Object();
    ASSERT_NE(company_object, nullptr);
    const auto connection = ConnectionOf(company_object.Get());
    ASSERT_NE(connection, nullptr);
    // The leading line break is accepted, and the failure comes only from the missing table.
    const Outcome failed = Execute(connection.Get(), L"\r\nDELETE FROM Nowhere");
    EXPECT_EQ(failed.result, DISP_E_EXCEPTION);
    EXPECT_EQ(failed.number, E_FAIL);
    EXPECT_EQ(failed.description, L"[SQLite]no such table: Nowhere (1)");
    // The connection stays usable after a failure.
    EXPECT_TRUE(Execute(connection.Get(), L"DELETE FROM Customer").Succeeded());
}

// What the host answers for pieces that a script cut at every ";" can give.
TEST_F(HostServerTest, AnswersPiecesAsTheDatabaseDoes) {
    const TestCompany company = Create();
    const auto company_object = LookUp(Open(company.file).Text()).Object();
    ASSERT_NE(company_object, nullptr);
    const auto connection = ConnectionOf(company_object.Get());
    ASSERT_NE(connection, nullptr);
    // Pieces that hold only whitespace or a comment succeed without running anything.
    for (const wchar_t* sql : {L"\r\n", L"  \r\n  ", L"-- a comment\r\n"}) {
        const Outcome outcome = Execute(connection.Get(), sql);
        EXPECT_TRUE(outcome.Succeeded()) << testing::PrintToString(std::wstring(sql)) << outcome.description;
    }
    // Only a completely empty text is refused, and it gets its own number and message.
    const Outcome empty = Execute(connection.Get(), L"");
    EXPECT_EQ(empty.number, static_cast<HRESULT>(0x80040E0C));
    EXPECT_EQ(empty.description, L"Command text was not set for the command object.");
    // Two statements in one text are refused as a whole: the first never runs, so afterwards no
    // item has price 1.
    const Outcome two = Execute(connection.Get(), L"UPDATE Item SET Price = 1;\r\nDELETE FROM Item");
    EXPECT_EQ(two.description, L"[SQLite]only one SQL statement allowed");
    EXPECT_EQ(QueryValue(company, L"SELECT COUNT(*) FROM Item WHERE Price = 1"), L"0");
}

// Comments holding ";", which SQLite's ODBC driver alone would refuse, run as the engine runs them; a
// CREATE keeps its text, inner comments included, as the sqlite3 shell leaves it.
TEST_F(HostServerTest, RunsPiecesWithCommentsAsTheEngineDoes) {
    const TestCompany company = Create();
    const auto company_object = LookUp(Open(company.file).Text()).Object();
    ASSERT_NE(company_object, nullptr);
    const auto connection = ConnectionOf(company_object.Get());
    ASSERT_NE(connection, nullptr);
    // The second piece inserts (1, 2) and the third sets b to 3, so the row reads "1,3". The
    // trailing "; -- and; more" after the UPDATE is accepted as well.
    for (const wchar_t* sql :
         {L"\r\n-- the log; every change\r\nCREATE TABLE Log(a, -- what; really\r\n b)",
          L"\r\n-- first; entry\r\nINSERT INTO Log VALUES (1, /* one; */ 2) -- done; ok",
          L" /* x; y */ UPDATE Log SET b = 3; -- and; more", L"-- only; a comment\r\n"}) {
        const Outcome outcome = Execute(connection.Get(), sql);
        EXPECT_TRUE(outcome.Succeeded()) << testing::PrintToString(std::wstring(sql)) << outcome.description;
    }
    EXPECT_EQ(QueryValue(company, L"SELECT a || ',' || b FROM Log"), L"1,3");
    // The stored schema text keeps the CREATE's inner comment and line break, but not the comment
    // line before it.
    EXPECT_EQ(QueryValue(company, L"SELECT sql FROM sqlite_master WHERE name = 'Log'"),
              L"CREATE TABLE Log(a, -- what; really\r\n b)");
}

// Describes one OpenCompany attempt: the company's users and injected failures, the user name and
// password passed, and the number and description expected back.
struct OpenCase {
    const char* name;
    CompanySetup setup;
    const wchar_t* user;
    const wchar_t* password;
    HRESULT number;  // S_OK: opened
    const wchar_t* description;
};

// Test names carry the case name; this keeps gtest from printing the bytes.
void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenCompanyTest : public HostServerTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenCompanyTest, AnswersAsTheCompanyDemands) {
    const OpenCase& c = GetParam();
    const TestCompany company = Create(c.setup);
    const Outcome outcome = Open(company.file, c.user, c.password);
    // A successful open is checked only for a non-empty key, because keys depend on how many opens
    // the host has seen.
    if (c.number == S_OK) {
        EXPECT_TRUE(outcome.Succeeded()) << outcome.description;
        EXPECT_FALSE(outcome.Text().empty());
        return;
    }
    EXPECT_EQ(outcome.result, DISP_E_EXCEPTION);
    EXPECT_EQ(outcome.number, c.number);
    EXPECT_EQ(outcome.description, c.description);
}

// WithUsers takes a name, a password and a third field; a 1 in that field for Admin makes the open
// fail as the admin being logged in. RightPassword passes "clerk" for "Clerk", so user names match
// whatever their case. A second list injects "Member=HRESULT description" lines, and the host
// raises the given number and text. Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Companies,
    OpenCompanyTest,
    testing::Values(OpenCase{"NoPasswords", CompanySetup{}, L"", L"", S_OK, L""},
                    OpenCase{"PasswordDemanded", WithUsers({{L"Admin", L"secret", 0}}), L"", L"",
                             kLoginRequired, L"A user name and password are required."},
                    OpenCase{"WrongPassword", WithUsers({{L"Admin", L"secret", 0}}), L"Admin", L"Secret",
                             kLoginRequired, L"A user name and password are required."},
                    OpenCase{"RightPassword", WithUsers({{L"Admin", L"secret", 0}, {L"Clerk", L"other", 0}}),
                             L"clerk", L"other", S_OK, L""},
                    OpenCase{"AdminStillLoggedIn", WithUsers({{L"Admin", L"", 1}}), L"", L"", kAdminLoggedIn,
                             L"The admin user is currently logged in."},
                    OpenCase{
                        "AnyOtherRefusal",
                        WithUsers({{L"Admin", L"", 0}},
                                  {L"Application.OpenCompany=0x80070005 Access is denied by the stand-in."}),
                        L"", L"", static_cast<HRESULT>(0x80070005), L"Access is denied by the stand-in."}),
    [](const testing::TestParamInfo<OpenCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(HostServerTest, RefusesMissingAndUnreadableCompanyFiles) {
    // A missing path and a folder get the same number, while a file that exists but is not a
    // company file gets a different one.
    const std::wstring missing = WorldFolder() + L"\\no-such-company.ini";
    const Outcome not_found = Open(missing);
    EXPECT_EQ(not_found.number, static_cast<HRESULT>(0x800A0035));
    EXPECT_EQ(not_found.description, L"Company file not found: " + missing);

    const Outcome folder = Open(WorldFolder());
    EXPECT_EQ(folder.number, static_cast<HRESULT>(0x800A0035));

    const TestCompany company = Create();
    const std::wstring garbage = company.file + L".txt";
    // The test executable is copied to the company file's name with .txt appended, giving a file
    // that cannot be read as a company file. FALSE lets the copy overwrite a file left by an
    // earlier run.
    ASSERT_TRUE(::CopyFileW((WorldFolder() + L"\\..\\standin_tests.exe").c_str(), garbage.c_str(), FALSE));
    const Outcome unreadable = Open(garbage);
    EXPECT_EQ(unreadable.number, static_cast<HRESULT>(0x80040301));
    EXPECT_EQ(unreadable.description, L"The company file cannot be read: " + garbage);
}

TEST_F(HostServerTest, TakesTextsByValueOrByReference) {
    const TestCompany company = Create();
    Args by_value;
    // Unlike Open, this passes all four texts by value.
    by_value.Text(company.file).Text(L"").Text(L"").Text(L"");
    EXPECT_TRUE(Invoke(host_.Get(), L"OpenCompany", kMethod, by_value).Succeeded());
    EXPECT_TRUE(Invoke(host_.Get(), L"CloseCompany", kMethod).Succeeded());
    Args by_variant;
    // Each VARIANT reference points at a VT_BSTR, and the lowercase member name and the method|get
    // flags are accepted. The key is SM2 because the host numbers every open, and the CloseCompany
    // before it does not reset that count.
    by_variant.VariantRef(company.file).VariantRef(L"").VariantRef(L"Admin").VariantRef(L"");
    const Outcome opened = Invoke(host_.Get(), L"opencompany", kMethod | kGet, by_variant);
    EXPECT_TRUE(opened.Succeeded()) << opened.description;
    EXPECT_EQ(opened.Text(), L"SM2");

    Args by_reference;
    by_reference.TextRef(L"SM2");
    EXPECT_TRUE(Invoke(host_.Get(), L"COMPANY", kMethod | kGet, by_reference).Succeeded());
    // The server leaves the caller's text as it was.
    EXPECT_EQ(by_reference.ReferencedText(0), L"SM2");
}

TEST_F(HostServerTest, KnowsOnlyItsOwnMembers) {
    Args args;
    // An unknown name fails at GetIDsOfNames, a known method with an extra argument fails the
    // argument count, and a put on a get-only property is reported as not found.
    EXPECT_EQ(Invoke(host_.Get(), L"OpenCompanies", kMethod).result, DISP_E_UNKNOWNNAME);
    EXPECT_EQ(Invoke(host_.Get(), L"CloseCompany", kMethod, args.Text(L"extra")).result,
              DISP_E_BADPARAMCOUNT);
    Args put;
    put.Int32(1);
    EXPECT_EQ(Invoke(host_.Get(), L"CurrentCompanyFile", DISPATCH_PROPERTYPUT, put).result,
              DISP_E_MEMBERNOTFOUND);
}

TEST_F(HostServerTest, CompanyLookupNeedsTheKeyOfTheOpenCompany) {
    // With nothing open, the description quotes the key it was given, even an empty one.
    const Outcome nothing_open = LookUp(L"");
    EXPECT_EQ(nothing_open.number, static_cast<HRESULT>(0x80040305));
    EXPECT_EQ(nothing_open.description, L"No open company has the key \"\".");

    const TestCompany company = Create();
    const std::wstring key = Open(company.file).Text();
    // The key must match in full; the same key with one extra letter is refused.
    EXPECT_EQ(LookUp(key + L"x").number, static_cast<HRESULT>(0x80040305));
    EXPECT_TRUE(LookUp(key).Succeeded());
}

TEST_F(HostServerTest, CompanyLookupFailsWhenTheCompanyFileSaysSo) {
    // The failure line targets Application.company, so OpenCompany succeeds and only the later
    // lookup raises the injected number and text.
    const TestCompany company =
        Create(WithUsers({{L"Admin", L"", 0}}, {L"Application.company=0x80040304 No company."}));
    const Outcome opened = Open(company.file);
    ASSERT_TRUE(opened.Succeeded());
    const Outcome lookup = LookUp(opened.Text());
    EXPECT_EQ(lookup.number, static_cast<HRESULT>(0x80040304));
    EXPECT_EQ(lookup.description, L"No company.");
}

TEST_F(HostServerTest, CurrentCompanyFileDescribesTheRefusedCompany) {
    const Outcome none_yet = Invoke(host_.Get(), L"CurrentCompanyFile", kGet);
    EXPECT_EQ(none_yet.number, static_cast<HRESULT>(0x80040303));
    EXPECT_EQ(none_yet.description, L"No company file has been opened.");

    const TestCompany company = Create(WithUsers({{L"Admin", L"", 1}}));
    // The open is refused because Admin is logged in, yet CurrentCompanyFile still describes that
    // company with the test world's server, login and password, and a database named after the
    // test.
    ASSERT_EQ(Open(company.file).number, kAdminLoggedIn);
    EXPECT_EQ(CompanyFileProperty(L"ServerName").Text(), kTestServer);
    EXPECT_EQ(CompanyFileProperty(L"Database").Text(), CurrentTestName());
    EXPECT_EQ(CompanyFileProperty(L"UserName").Text(), kTestLogin);
    EXPECT_EQ(CompanyFileProperty(L"Password").Text(), kTestLoginPassword);
}

TEST_F(HostServerTest, CompanyFilePropertyFailsWhenTheCompanyFileSaysSo) {
    const TestCompany company =
        Create(WithUsers({{L"Admin", L"", 0}}, {L"CompanyFile.Database=0x80004005 Database unreadable."}));
    ASSERT_TRUE(Open(company.file).Succeeded());
    // Injected failures apply to one property only: ServerName still answers while Database raises
    // E_FAIL with the injected text.
    EXPECT_TRUE(CompanyFileProperty(L"ServerName").Succeeded());
    const Outcome database = CompanyFileProperty(L"Database");
    EXPECT_EQ(database.number, E_FAIL);
    EXPECT_EQ(database.description, L"Database unreadable.");
}

TEST_F(HostServerTest, EveryMemberWaitsForBeginApplication) {
    // A second Application object that has not had BeginApplication refuses by itself, even though
    // the fixture's object has had that call.
    const auto fresh = CreateHost();
    ASSERT_NE(fresh, nullptr);
    const Outcome refused = Invoke(fresh.Get(), L"CurrentCompanyFile", kGet);
    EXPECT_EQ(refused.number, static_cast<HRESULT>(0x80040307));
    EXPECT_EQ(refused.description, L"BeginApplication has not been called.");
}

TEST_F(HostServerTest, ReopeningLogsTheEarlierOpenOut) {
    const TestCompany company = Create(WithUsers({{L"Admin", L"", 0}, {L"Clerk", L"", 0}}));
    ASSERT_TRUE(Open(company.file).Succeeded());
    // Opening again as Clerk logs Admin out before logging Clerk in.
    ASSERT_TRUE(Open(company.file, L"Clerk").Succeeded());
    EXPECT_EQ(ActivityOf(company, L"Admin"), L"0");
    EXPECT_EQ(ActivityOf(company, L"Clerk"), L"1");
    // A refused open leaves the open company alone.
    EXPECT_EQ(Open(company.file, L"Nobody").number, kLoginRequired);
    EXPECT_EQ(ActivityOf(company, L"Clerk"), L"1");
    EXPECT_TRUE(Invoke(host_.Get(), L"CloseCompany", kMethod).Succeeded());
    EXPECT_EQ(ActivityOf(company, L"Clerk"), L"0");
    // Closing with nothing open does nothing.
    EXPECT_TRUE(Invoke(host_.Get(), L"CloseCompany", kMethod).Succeeded());
}

TEST_F(HostServerTest, JournalRecordsEveryCallWithoutPasswords) {
    const TestCompany company = Create(WithUsers({{L"Admin", L"secret", 0}}));
    const std::wstring quoted_file = QuoteText(company.file);
    std::vector<std::wstring> lines;
    {
        // The journal is read while JournalFile is still in scope, and its raw bytes must hold no
        // password text.
        const JournalFile journal(CurrentTestName());
        EXPECT_EQ(Open(company.file, L"Admin", L"wrong").number, kLoginRequired);
        const Outcome opened = Open(company.file, L"Admin", L"secret");
        const auto company_object = LookUp(opened.Text()).Object();
        ASSERT_NE(company_object, nullptr);
        const auto connection = ConnectionOf(company_object.Get());
        ASSERT_NE(connection, nullptr);
        Execute(connection.Get(), L"DELETE FROM Nowhere;");
        CompanyFileProperty(L"Password");
        Invoke(host_.Get(), L"CloseCompany", kMethod);
        lines = journal.Lines();
        const std::string bytes = journal.Bytes();
        EXPECT_EQ(bytes.find("secret"), std::string::npos);
        EXPECT_EQ(bytes.find("wrong"), std::string::npos);
        EXPECT_EQ(bytes.find("Clerk pass"), std::string::npos);
    }
    // Passwords appear only as matched or did not match, and objects are numbered per class and
    // logged as created just before the call that returns them. The refused open creates no
    // Company. The failed Execute logs E_FAIL as 0x80004005 and keeps the statement's trailing
    // ';'. The CompanyFile that CompanyFileProperty reads is released straight away.
    const std::vector<std::wstring> expected = {
        L"host Application#1 OpenCompany method(BSTR&:" + quoted_file +
            L", BSTR:\"\", BSTR&:\"Admin\", BSTR&:did not match) -> failed 0x8004023D "
            L"\"A user name and password are required.\"",
        L"host Application#1 OpenCompany method(BSTR&:" + quoted_file +
            L", BSTR:\"\", BSTR&:\"Admin\", BSTR&:matched) -> BSTR:\"SM1\"",
        L"host Company#1 created",
        L"host Application#1 company method(BSTR&:\"SM1\") -> DISPATCH:Company#1",
        L"host DAL#1 created",
        L"host Company#1 DAL get() -> DISPATCH:DAL#1",
        L"host Connection#1 created",
        L"host DAL#1 Connection get() -> DISPATCH:Connection#1",
        L"host Connection#1 Execute method(BSTR&:\"DELETE FROM Nowhere;\") -> failed 0x80004005 "
        L"\"[SQLite]no such table: Nowhere (1)\"",
        L"host CompanyFile#1 created",
        L"host Application#1 CurrentCompanyFile get() -> DISPATCH:CompanyFile#1",
        L"host CompanyFile#1 Password get() -> BSTR:matched",
        L"host CompanyFile#1 released",
        L"host Application#1 CloseCompany method() -> ok",
    };
    EXPECT_EQ(lines, expected);
}

// A client that ends without releasing leaves the server running (Wine has no COM keep-alive); /Stop
// must end it so cleanly that the next client gets a new server.
TEST(HostServerLifetimeTest, StopEndsAServerLeftBehind) {
    auto left_behind = CreateHost();
    ASSERT_NE(left_behind, nullptr);
    // The server records its process id in the registry, and a SYNCHRONIZE handle is enough to
    // wait on that process.
    const auto process_id = ReadRegistryText(HKEY_CURRENT_USER, kStandInKey, L"HostProcessId");
    ASSERT_TRUE(process_id.has_value());
    const rss::win::UniqueHandle server(::OpenProcess(
        SYNCHRONIZE, FALSE, static_cast<DWORD>(std::wcstoul(process_id->c_str(), nullptr, 10))));
    ASSERT_TRUE(server.IsValid());

    // The stop command runs the host executable with /Stop from the folder above the world folder,
    // the same place the test executable is copied from.
    std::wstring command = L"\"" + WorldFolder() + L"\\..\\standin_host.exe\" /Stop";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION stopper{};
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &stopper));
    const rss::win::UniqueHandle stopper_process(stopper.hProcess);
    const rss::win::UniqueHandle stopper_thread(stopper.hThread);
    // Waits up to 30 seconds for the stopper. exit_code starts at 99 so that a failed
    // GetExitCodeProcess cannot pass as 0.
    ASSERT_EQ(::WaitForSingleObject(stopper_process.Get(), 30'000), WAIT_OBJECT_0);
    DWORD exit_code = 99;
    ::GetExitCodeProcess(stopper_process.Get(), &exit_code);
    EXPECT_EQ(exit_code, 0u);  // stopped by its message, not terminated
    // The zero-timeout wait only checks that the server has already ended, and its registry entry
    // must be gone too.
    EXPECT_EQ(::WaitForSingleObject(server.Get(), 0), WAIT_OBJECT_0);
    EXPECT_FALSE(ReadRegistryText(HKEY_CURRENT_USER, kStandInKey, L"HostProcessId").has_value());

    // The proxy's server is gone; dropping it must not disturb the next client.
    left_behind.Reset();
    const auto next = CreateHost();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Invoke(next.Get(), L"BeginApplication", kMethod).Succeeded());
}

// The round trips of a client's calls, as the server counts them for the benchmark.
TEST(HostServerCallCountsTest, TheServerCountsTheLookupsAndInvokesThatReachIt) {
    // The server writes its counts to the file named by this registry value. The old file is
    // deleted first so that counts from an earlier run cannot pass.
    const std::wstring counts = WorldFolder() + L"\\" + CurrentTestName() + L".counts";
    ::DeleteFileW(counts.c_str());
    WriteRegistryText(HKEY_CURRENT_USER, kStandInKey, kCallCountsValue, counts);
    auto host = CreateHost();
    ASSERT_NE(host, nullptr);
    const auto process_id = ReadRegistryText(HKEY_CURRENT_USER, kStandInKey, L"HostProcessId");
    ASSERT_TRUE(process_id.has_value());
    const rss::win::UniqueHandle server(::OpenProcess(
        SYNCHRONIZE, FALSE, static_cast<DWORD>(std::wcstoul(process_id->c_str(), nullptr, 10))));
    // Invoke looks the name up each time: two lookups and two invokes.
    EXPECT_TRUE(Invoke(host.Get(), L"BeginApplication", kMethod).Succeeded());
    EXPECT_TRUE(Invoke(host.Get(), L"BeginApplication", kMethod).Succeeded());
    // Releasing the only client lets the server exit, so the counts are read only after its
    // process has ended. The registry value is removed before reading so that later tests run
    // without counting.
    host.Reset();
    EXPECT_EQ(::WaitForSingleObject(server.Get(), 30'000), WAIT_OBJECT_0);
    DeleteRegistryValue(HKEY_CURRENT_USER, kStandInKey, kCallCountsValue);
    EXPECT_EQ(ReadWholeFile(counts), "lookups 2 invokes 2\n");
}

TEST(CompanySettingsTest, ExecuteDelayIsAWholeNumberOfMillisecondsOrNoneForTheStatementsItNames) {
    const struct {
        const wchar_t* settings;
        const wchar_t* sql;
        long long milliseconds;
    } cases[] = {
        {L"ExecuteDelay=250", L"UPDATE Item SET Price = 1", 250},
        {L"ExecuteDelay= 40 ", L"", 40},
        {L"ExecuteDelay=", L"SELECT 1", 0},
        {L"ExecuteDelay=-5", L"SELECT 1", 0},
        {L"ExecuteDelay=soon", L"SELECT 1", 0},
        {L"ExecuteDelay=300\nExecuteDelayOnly=/* slow */", L"UPDATE Item /* slow */ SET Price = 1", 300},
        {L"ExecuteDelay=300\nExecuteDelayOnly=/* slow */", L"UPDATE Item SET Price = 1", 0},
        {L"ExecuteDelayOnly=/* slow */", L"UPDATE Item /* slow */ SET Price = 1", 0},
    };
    for (const auto& c : cases) {
        // Every case uses the same path, so the file is deleted first; otherwise AppendToFile
        // would add to the previous case's settings.
        const std::wstring path = WorldFolder() + L"\\" + CurrentTestName() + L".ini";
        ::DeleteFileW(path.c_str());
        ASSERT_TRUE(
            AppendToFile(path, ToUtf8(L"[Company]\nDatabase=x\n" + std::wstring(c.settings) + L"\n")));
        EXPECT_EQ(CompanySettings::Load(path).ExecuteDelay(c.sql).count(), c.milliseconds)
            << ToUtf8(c.settings) << " " << ToUtf8(c.sql);
    }
}

}  // namespace
}  // namespace standin::test
