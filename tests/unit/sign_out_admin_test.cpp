/*
 * Tests SignOutAdmin, which reads server, database and user name from the host's current company
 * file and builds a connection string from them. It then creates a connection through the object
 * factory, closes it first if it looks open, and writes three settings. Next it reads the user
 * name and password again, opens the connection, executes an UPDATE, closes the connection and
 * releases it. Each test compares what the fake platform journaled with an expected sequence of
 * lines, and the failure table shows which later steps each failed step removes. Separate suites
 * check how SignOutConnectionString quotes values and that parsing its output gives back the same
 * values.
 */
#include "app/sign_out_admin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "app/connection_string.h"
#include "case_name.h"
#include "fakes/fake_platform.h"

namespace rss {
namespace {

using fakes::FakeObject;
using testing::ElementsAreArray;
using Lines = std::vector<std::string>;

// The factory maker registered in the fixture answers creations of this class id.
constexpr TextView kAdoConnectionClassId = u"{00000514-0000-0010-8000-00AA006D2EA4}";
// The Open test searches the connection string for this exact text and expects not to find it.
constexpr TextView kPassword = u"Secret;1";
// The failure code for cases where the exact code does not change the expected journal.
constexpr std::uint32_t kUnspecified = 0x80004005;

// Each host property read is journaled as a fresh fetch of the current company file followed by
// the read, so every read in these groups is a pair.
const std::string kFetch = "App.CurrentCompanyFile";
const Lines kReadServerName = {kFetch, "CompanyFile.ServerName"};
const Lines kReadDatabase = {kFetch, "CompanyFile.Database"};
const Lines kReadUserName = {kFetch, "CompanyFile.UserName"};
const Lines kReadPassword = {kFetch, "CompanyFile.Password"};
// The string is built from exactly these three reads, in this order: server, database, user name.
const Lines kBuildString = {kFetch, "CompanyFile.ServerName", kFetch, "CompanyFile.Database",
                            kFetch, "CompanyFile.UserName"};
// When creation fails in the factory, this is the only connection line in the journal.
const std::string kCreate =
    "Create {00000514-0000-0010-8000-00AA006D2EA4} as {00000550-0000-0010-8000-00AA006D2EA4}";
// The State read comes right after creation; whether Close follows it depends on the value read,
// as the failure cases show.
const std::string kState = "AdoConnection1.State";
const std::string kClose = "AdoConnection1.Close()";
// Written in this order with these value types; NewConnection starts them at 0, 15 and 30, so each
// write shows a real change.
const Lines kConfigure = {"AdoConnection1.Mode = int32:16", "AdoConnection1.ConnectionTimeout = int16:120",
                          "AdoConnection1.CommandTimeout = int16:120"};
const std::string kExecute = R"(AdoConnection1.Execute("UPDATE [User] SET ActivityCounter = 0"))";
const std::string kRelease = "Release AdoConnection1";
const std::string kWorkedExample =
    "Provider=SQLOLEDB;Data Source=SQL1;Initial Catalog=Books;User ID=clerk;Connect Timeout=120";
// The Open line when no string could be built; the & marks the first argument as passed by
// reference.
const std::string kEmptyStringOpen = R"(AdoConnection1.Open(&"", "clerk", "Secret;1"))";

// The user and password in the expected Open line are always clerk and kPassword, passed by value.
std::string OpenWith(const std::string& connection_string) {
    return R"(AdoConnection1.Open(&")" + connection_string + R"(", "clerk", "Secret;1"))";
}

// Joins line groups in order, so each expected journal reads as a series of named steps.
Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The whole sequence when every step succeeds.
const Lines kAllSucceed = Concat({kBuildString,
                                  {kCreate, kState},
                                  kConfigure,
                                  kReadUserName,
                                  kReadPassword,
                                  {OpenWith(kWorkedExample), kExecute, kClose, kRelease}});

// A host whose current company file is SQL1/Books/clerk, and an ADO that hands out a new connection
// named AdoConnection1, AdoConnection2, ... at each creation; a new connection is closed.
class SignOutAdminTest : public testing::Test {
protected:
    // The maker hands out queued connections first and makes a new one only when the queue is
    // empty, so a second SignOut gets AdoConnection2.
    SignOutAdminTest() {
        app_->On(u"CurrentCompanyFile").Returns(company_file_);
        company_file_->On(u"ServerName").Returns(Value(u"SQL1"));
        company_file_->On(u"Database").Returns(Value(u"Books"));
        company_file_->On(u"UserName").Returns(Value(u"clerk"));
        company_file_->On(u"Password").Returns(Value(Text(kPassword)));
        // The lambda captures this, so the fixture must outlive every creation the platform makes.
        platform_.objects.RegisterMaker(Text(kAdoConnectionClassId), [this] {
            if (connections_.empty()) {
                connections_.push_back(NewConnection());
            }
            auto next = connections_.front();
            connections_.pop_front();
            return next;
        });
        // Queued before any test body runs, so failure cases can arrange the first connection
        // through first_connection() before SignOut creates it.
        connections_.push_back(NewConnection());
    }

    // The name takes a single digit character, so counts 1 to 9 give AdoConnection1 to
    // AdoConnection9; for example, a count of 2 gives u'0' + 2, which is u'2'.
    std::shared_ptr<FakeObject> NewConnection() {
        ++connection_count_;
        auto connection =
            platform_.NewObject(u"AdoConnection" + Text(1, static_cast<char16_t>(u'0' + connection_count_)));
        // State 0 does not count as open, so the default run has no early Close.
        connection->On(u"State").Returns(Value(std::int32_t{0}));
        connection->On(u"Close");
        // Settings are properties, so the journal records each write with its value and type.
        connection->Property(u"Mode", Value(std::int32_t{0}));
        connection->Property(u"ConnectionTimeout", Value(std::int16_t{15}));
        connection->Property(u"CommandTimeout", Value(std::int16_t{30}));
        connection->On(u"Open");
        connection->On(u"Execute");
        return connection;
    }

    // Call this only before SignOut: the maker pops the queue, and calling front() on an empty
    // deque is undefined.
    FakeObject& first_connection() { return *connections_.front(); }

    // The failure cases depend on SignOutAdmin letting no error out; EXPECT_NO_THROW records a
    // failure if it does, and the test goes on to check the journal.
    void SignOut() { EXPECT_NO_THROW(SignOutAdmin(app_ref_, platform_.objects)); }

    // Everything journaled but the drops of the company-file objects.
    Lines JournalLines() {
        // Where the company-file releases fall is checked on its own in
        // DropsEachCompanyFileObjectRightAfterItsRead.
        Lines lines = platform_.journal().Lines();
        // std::erase removes every equal element, not just the first.
        std::erase(lines, "Release CompanyFile");
        return lines;
    }

    fakes::FakePlatform platform_;
    std::shared_ptr<FakeObject> app_ = platform_.NewObject(u"App");
    std::shared_ptr<FakeObject> company_file_ = platform_.NewObject(u"CompanyFile");
    std::deque<std::shared_ptr<FakeObject>> connections_;
    int connection_count_ = 0;
    const ObjectRef app_ref_ = app_->Ref();
};

TEST_F(SignOutAdminTest, MakesEveryCallInOrderAndReleasesTheConnection) {
    SignOut();
    // The exact match also fixes the order: the user name and password are read again after the
    // settings and before Open.
    EXPECT_THAT(JournalLines(), ElementsAreArray(kAllSucceed));
}

TEST_F(SignOutAdminTest, DropsEachCompanyFileObjectRightAfterItsRead) {
    SignOut();
    const Lines lines = platform_.journal().Lines();
    // Only the part before the first creation holds the three string reads.
    const auto first_create = std::find(lines.begin(), lines.end(), kCreate);
    ASSERT_NE(first_create, lines.end());
    EXPECT_THAT(Lines(lines.begin(), first_create),
                ElementsAreArray(Lines{kFetch, "CompanyFile.ServerName", "Release CompanyFile", kFetch,
                                       "CompanyFile.Database", "Release CompanyFile", kFetch,
                                       "CompanyFile.UserName", "Release CompanyFile"}));
    // Five releases: three for the string reads, plus one each for the user name and password
    // reads before Open.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Release CompanyFile"), 5);
}

// The password reaches Open only as its third argument, and no message box appears on success.
TEST_F(SignOutAdminTest, HandsThePasswordToOpenAloneAndNeverIntoTheString) {
    SignOut();
    const auto open = platform_.journal().Calls(u"AdoConnection1", u"Open");
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].arguments.size(), 3u);
    EXPECT_TRUE(open[0].arguments[0].by_reference);
    EXPECT_EQ(open[0].arguments[0].kind(), Value::Kind::kText);
    EXPECT_EQ(open[0].arguments[0].value.ToText().find(kPassword), Text::npos);
    EXPECT_FALSE(open[0].arguments[1].by_reference);
    EXPECT_FALSE(open[0].arguments[2].by_reference);
    EXPECT_EQ(open[0].arguments[2].value, Value(Text(kPassword)));
    EXPECT_TRUE(platform_.boxes.shown().empty());
}

// Non-text values go to Open in their own types (int32:7, int16:42), while the string takes the
// user name as the text 7.
TEST_F(SignOutAdminTest, UsesTheHostValuesAsTheyCameForOpen) {
    company_file_->On(u"UserName").Returns(Value(std::int32_t{7}));
    company_file_->On(u"Password").Returns(Value(std::int16_t{42}));
    SignOut();
    EXPECT_THAT(JournalLines(),
                testing::Contains("AdoConnection1.Open(&\"Provider=SQLOLEDB;Data Source=SQL1;Initial "
                                  "Catalog=Books;User ID=7;Connect Timeout=120\", int32:7, int16:42)"));
}

// A semicolon in the server name makes it quoted; the user name is quoted and its inner quote
// doubled, but Open's second argument gets the raw value.
TEST_F(SignOutAdminTest, QuotesAHostValueThatWouldAddAKeyword) {
    company_file_->On(u"ServerName").Returns(Value(u"SQL1;Initial Catalog=master"));
    company_file_->On(u"UserName").Returns(Value(u"x\";Password=p"));
    SignOut();
    const auto open = platform_.journal().Calls(u"AdoConnection1", u"Open");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].arguments.at(0).value,
              Value(u"Provider=SQLOLEDB;Data Source=\"SQL1;Initial Catalog=master\";Initial Catalog=Books;"
                    u"User ID=\"x\"\";Password=p\";Connect Timeout=120"));
    EXPECT_EQ(open[0].arguments.at(1).value, Value(u"x\";Password=p"));
}

// The second run must repeat the first exactly but on AdoConnection2, so nothing read in the first
// run is reused.
TEST_F(SignOutAdminTest, TwoCallsReadTheHostAfreshAndUseTwoConnections) {
    SignOut();
    SignOut();
    Lines second_call;
    for (std::string line : kAllSucceed) {
        if (const auto at = line.find("AdoConnection1"); at != std::string::npos) {
            // 14 is the length of AdoConnection1; each expected line names that connection at most
            // once.
            line.replace(at, 14, "AdoConnection2");
        }
        second_call.push_back(line);
    }
    EXPECT_THAT(JournalLines(), ElementsAreArray(Concat({kAllSucceed, second_call})));
    // Five fetches per run: three for the string and two before Open.
    EXPECT_EQ(app_->CallCount(u"CurrentCompanyFile"), 10);
}

// Each case arranges failures on the host (app, company file), on the first connection or on the
// factory, and gives the whole journal that follows.
struct FailureCase {
    // Printed by PrintTo when gtest shows the parameter.
    const char* name;
    // Runs before SignOut, on the fixture's host objects, the first queued connection and the
    // factory.
    std::function<void(FakeObject& app,
                       FakeObject& company_file,
                       FakeObject& connection,
                       fakes::FakeObjectFactory& objects)>
        arrange;
    // The expected journal, without company-file releases.
    Lines lines;
};

// gtest calls this overload to print a case, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const FailureCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

// The constructor of SignOutAdminTest runs for every parameter, so each case starts from the full
// success setup.
class SignOutAdminFailureTest : public SignOutAdminTest, public testing::WithParamInterface<FailureCase> {};

// Every case must go through without throwing, whatever step fails.
TEST_P(SignOutAdminFailureTest, GoesOnSilentlyAndReleasesWhatItCreated) {
    GetParam().arrange(*app_, *company_file_, first_connection(), platform_.objects);
    SignOut();
    EXPECT_THAT(JournalLines(), ElementsAreArray(GetParam().lines));
}

const FailureCase kFailureCases[] = {
    {"ServerNameReadFails",
     [](FakeObject&, FakeObject& file, FakeObject&, auto&) {
         // After the server read fails, the database and user name are not read for the string,
         // yet Open still runs with an empty string.
         file.On(u"ServerName").Fails(kUnspecified, u"x");
     },
     Concat({kReadServerName,
             {kCreate, kState},
             kConfigure,
             kReadUserName,
             kReadPassword,
             {kEmptyStringOpen, kExecute, kClose, kRelease}})},
    {"DatabaseReadFailsLeavesUserNameUnread",
     [](FakeObject&, FakeObject& file, FakeObject&, auto&) {
         // A failed database read leaves the string empty and skips the user name read for it.
         file.On(u"Database").Fails(kUnspecified, u"x");
     },
     Concat({kReadServerName,
             kReadDatabase,
             {kCreate, kState},
             kConfigure,
             kReadUserName,
             kReadPassword,
             {kEmptyStringOpen, kExecute, kClose, kRelease}})},
    {"FirstUserNameReadFails",
     [](FakeObject&, FakeObject& file, FakeObject&, auto&) {
         // The 1 picks the first UserName read; the later read before Open still appears and
         // succeeds.
         file.On(u"UserName", 1).Fails(kUnspecified, u"x");
     },
     Concat({kBuildString,
             {kCreate, kState},
             kConfigure,
             kReadUserName,
             kReadPassword,
             {kEmptyStringOpen, kExecute, kClose, kRelease}})},
    {"ServerNameNotTextLeavesTheStringEmpty",
     [](FakeObject&, FakeObject& file, FakeObject&, auto&) {
         // A null object is not text, so the string stays empty and the remaining string reads are
         // skipped.
         file.On(u"ServerName").Returns(Value(std::shared_ptr<Object>()));
     },
     Concat({kReadServerName,
             {kCreate, kState},
             kConfigure,
             kReadUserName,
             kReadPassword,
             {kEmptyStringOpen, kExecute, kClose, kRelease}})},
    {"NoCurrentCompanyFile",
     [](FakeObject& app, FakeObject&, FakeObject&, auto&) {
         // With no company file, each read group stops at its fetch: no property reads, no Open,
         // but Execute, Close and Release still happen.
         app.On(u"CurrentCompanyFile").Fails(kUnspecified, u"No company file");
     },
     Concat({{kFetch, kCreate, kState}, kConfigure, {kFetch, kExecute, kClose, kRelease}})},
    {"CreatingTheConnectionFails",
     [](FakeObject&, FakeObject&, FakeObject&, fakes::FakeObjectFactory& objects) {
         // Without a connection, no State, setting, Execute, Close or Release happens, yet the
         // user name and password are still read.
         objects.FailCreation(Text(kAdoConnectionClassId), 0x80040154, u"Class not registered");
     },
     Concat({kBuildString, {kCreate}, kReadUserName, kReadPassword})},
    {"StateOpenIsClosedFirst",
     [](FakeObject&, FakeObject&, FakeObject& connection, auto&) {
         // State 1 counts as open, so Close comes before the settings.
         connection.On(u"State").Returns(Value(std::int32_t{1}));
     },
     Concat({kBuildString,
             {kCreate, kState, kClose},
             kConfigure,
             kReadUserName,
             kReadPassword,
             {OpenWith(kWorkedExample), kExecute, kClose, kRelease}})},
    {"StateOneAsInt16IsOpen",
     [](FakeObject&, FakeObject&, FakeObject& connection, auto&) {
         // The check compares the number, not its type, so an int16 1 also counts as open.
         connection.On(u"State").Returns(Value(std::int16_t{1}));
     },
     Concat({kBuildString,
             {kCreate, kState, kClose},
             kConfigure,
             kReadUserName,
             kReadPassword,
             {OpenWith(kWorkedExample), kExecute, kClose, kRelease}})},
    {"StateOtherThanOneIsNotOpen",
     [](FakeObject&, FakeObject&, FakeObject& connection, auto&) {
         // Only 1 counts as open; 4 causes no early Close.
         connection.On(u"State").Returns(Value(std::int32_t{4}));
     },
     kAllSucceed},
    {"StateReadFailsCloses",
     [](FakeObject&, FakeObject&, FakeObject& connection, auto&) {
         // An unreadable state is handled as open.
         connection.On(u"State").Fails(kUnspecified, u"x");
     },
     Concat({kBuildString,
             {kCreate, kState, kClose},
             kConfigure,
             kReadUserName,
             kReadPassword,
             {OpenWith(kWorkedExample), kExecute, kClose, kRelease}})},
    {"StateNotComparableCloses",
     [](FakeObject&, FakeObject&, FakeObject& connection, auto&) {
         // A state that cannot be compared as a number is also handled as open.
         connection.On(u"State").Returns(Value(u"open"));
     },
     Concat({kBuildString,
             {kCreate, kState, kClose},
             kConfigure,
             kReadUserName,
             kReadPassword,
             {OpenWith(kWorkedExample), kExecute, kClose, kRelease}})},
    {"FirstCloseFails",
     [](FakeObject&, FakeObject&, FakeObject& connection, auto&) {
         connection.On(u"State").Returns(Value(std::int32_t{1}));
         // Only the early Close fails; the run goes on, and the final Close is still journaled.
         connection.On(u"Close", 1).Fails(kUnspecified, u"x");
     },
     Concat({kBuildString,
             {kCreate, kState, kClose},
             kConfigure,
             kReadUserName,
             kReadPassword,
             {OpenWith(kWorkedExample), kExecute, kClose, kRelease}})},
    {"EverySettingFails",
     [](FakeObject&, FakeObject&, FakeObject& connection, auto&) {
         // Each setting fails on its first write and is not tried again, so the journal matches
         // success.
         connection.On(u"Mode", 1).Fails(kUnspecified, u"x");
         connection.On(u"ConnectionTimeout", 1).Fails(kUnspecified, u"x");
         connection.On(u"CommandTimeout", 1).Fails(kUnspecified, u"x");
     },
     kAllSucceed},
    {"SecondUserNameReadFailsLeavesPasswordUnread",
     [](FakeObject&, FakeObject& file, FakeObject&, auto&) {
         // The string is built, but when the second user name read fails, the password is not read
         // and Open is skipped.
         file.On(u"UserName", 2).Fails(kUnspecified, u"x");
     },
     Concat({kBuildString, {kCreate, kState}, kConfigure, kReadUserName, {kExecute, kClose, kRelease}})},
    {"PasswordReadFails",
     [](FakeObject&, FakeObject& file, FakeObject&, auto&) {
         // Without a password, Open is skipped; Execute is still called.
         file.On(u"Password").Fails(kUnspecified, u"x");
     },
     Concat({kBuildString,
             {kCreate, kState},
             kConfigure,
             kReadUserName,
             kReadPassword,
             {kExecute, kClose, kRelease}})},
    {"OpenRefused",
     [](FakeObject&, FakeObject&, FakeObject& connection, auto&) {
         // A refused Open and a failing Execute leave the journal the same as success.
         connection.On(u"Open").Fails(0x80040E4D, u"Login failed for user 'clerk'.");
         connection.On(u"Execute").Fails(0x800A0E78, u"Operation is not allowed when the object is closed.");
     },
     kAllSucceed},
    {"ExecuteFailsOnTheOpenConnection",
     [](FakeObject&, FakeObject&, FakeObject& connection, auto&) {
         connection.On(u"Execute").Fails(0x80040E37, u"Invalid object name 'User'.");
     },
     kAllSucceed},
    {"LastCloseFails",
     [](FakeObject&, FakeObject&, FakeObject& connection, auto&) {
         connection.On(u"Close").Fails(kUnspecified, u"x");
     },
     kAllSucceed},
};

// CaseName names each instance.
INSTANTIATE_TEST_SUITE_P(Cases, SignOutAdminFailureTest, testing::ValuesIn(kFailureCases), CaseName());

struct ConnectionStringCase {
    const char* name;
    TextView server_name;
    TextView database;
    TextView user_name;
    TextView expected;
};

void PrintTo(const ConnectionStringCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class SignOutConnectionStringTest : public testing::TestWithParam<ConnectionStringCase> {};

// Compares the whole built string, character for character.
TEST_P(SignOutConnectionStringTest, JoinsTheEightPieces) {
    const ConnectionStringCase& c = GetParam();
    EXPECT_EQ(SignOutConnectionString(Text(c.server_name), Text(c.database), Text(c.user_name)), c.expected);
}

// Read together, these rows show the quoting rule. A value is quoted when it holds a semicolon or
// either kind of quote, starts with =, or starts or ends with whitespace; a double quote inside is
// doubled. An inner = or blank stays unchanged, and an empty value stays empty.
const ConnectionStringCase kConnectionStringCases[] = {
    {"WorkedExample", u"SQL1", u"Books", u"clerk",
     u"Provider=SQLOLEDB;Data Source=SQL1;Initial Catalog=Books;User ID=clerk;Connect Timeout=120"},
    {"EmptyServerName", u"", u"Books", u"clerk",
     u"Provider=SQLOLEDB;Data Source=;Initial Catalog=Books;User ID=clerk;Connect Timeout=120"},
    {"AllEmpty", u"", u"", u"",
     u"Provider=SQLOLEDB;Data Source=;Initial Catalog=;User ID=;Connect Timeout=120"},
    {"EqualsSignUnchanged", u"a=b", u"Books", u"clerk",
     u"Provider=SQLOLEDB;Data Source=a=b;Initial Catalog=Books;User ID=clerk;Connect Timeout=120"},
    {"LeadingEqualsSignQuoted", u"=x", u"Books", u"clerk",
     u"Provider=SQLOLEDB;Data Source=\"=x\";Initial Catalog=Books;User ID=clerk;Connect Timeout=120"},
    {"InnerBlankUnchanged", u"SQL1\\MY INSTANCE", u"My Books", u"clerk",
     u"Provider=SQLOLEDB;Data Source=SQL1\\MY INSTANCE;Initial Catalog=My Books;User ID=clerk;Connect "
     u"Timeout=120"},
    {"SemicolonQuoted", u"SQL1;Initial Catalog=master", u"Books", u"clerk",
     u"Provider=SQLOLEDB;Data Source=\"SQL1;Initial Catalog=master\";Initial Catalog=Books;User "
     u"ID=clerk;Connect Timeout=120"},
    {"DoubleQuoteDoubled", u"SQL1", u"Bo\"oks", u"clerk",
     u"Provider=SQLOLEDB;Data Source=SQL1;Initial Catalog=\"Bo\"\"oks\";User ID=clerk;Connect Timeout=120"},
    {"SingleQuoteQuoted", u"SQL1", u"Books", u"o'brien",
     u"Provider=SQLOLEDB;Data Source=SQL1;Initial Catalog=Books;User ID=\"o'brien\";Connect Timeout=120"},
    {"BothQuotes", u"SQL1", u"Books", u"a'b\"c",
     u"Provider=SQLOLEDB;Data Source=SQL1;Initial Catalog=Books;User ID=\"a'b\"\"c\";Connect Timeout=120"},
    {"LeadingBlankQuoted", u" SQL1", u"Books", u"clerk",
     u"Provider=SQLOLEDB;Data Source=\" SQL1\";Initial Catalog=Books;User ID=clerk;Connect Timeout=120"},
    {"TrailingBlankQuoted", u"SQL1", u"Books ", u"clerk",
     u"Provider=SQLOLEDB;Data Source=SQL1;Initial Catalog=\"Books \";User ID=clerk;Connect Timeout=120"},
    {"LeadingTabQuoted", u"\tSQL1", u"Books", u"clerk",
     u"Provider=SQLOLEDB;Data Source=\"\tSQL1\";Initial Catalog=Books;User ID=clerk;Connect Timeout=120"},
    {"OnlyBlanksQuoted", u"SQL1", u"Books", u"  ",
     u"Provider=SQLOLEDB;Data Source=SQL1;Initial Catalog=Books;User ID=\"  \";Connect Timeout=120"},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         SignOutConnectionStringTest,
                         testing::ValuesIn(kConnectionStringCases),
                         CaseName());

// All 21 values are tried against each other, 441 strings in all, with the second value used as
// both database and user name.
TEST(SignOutConnectionStringParseTest, HostValuesNeverAddOrChangeAKeyword) {
    const TextView values[] = {u"SQL1",
                               u"",
                               u"a=b",
                               u"a==b",
                               u"=x",
                               u"==",
                               u"My Books",
                               u"SQL1;Initial Catalog=master",
                               u"x;User ID=sa",
                               u";",
                               u"\"",
                               u"'",
                               u"\"quoted\"",
                               u"'single'",
                               u"a'b\"c",
                               u"x\";Password=p",
                               u"x';Password=p",
                               u" lead",
                               u"trail ",
                               u"\tboth\t",
                               u"  "};
    for (const TextView server_name : values) {
        for (const TextView other : values) {
            const Text built = SignOutConnectionString(Text(server_name), Text(other), Text(other));
            // Parsing must give exactly these five settings with the values unchanged, so no value
            // can add, drop or change a keyword.
            const ConnectionSettings expected = {{u"Provider", u"SQLOLEDB"},
                                                 {u"Data Source", Text(server_name)},
                                                 {u"Initial Catalog", Text(other)},
                                                 {u"User ID", Text(other)},
                                                 {u"Connect Timeout", u"120"}};
            // On failure, the built string is printed quoted, so blanks and tabs show.
            EXPECT_EQ(ParseConnectionString(built), expected) << fakes::Quoted(built);
        }
    }
}

}  // namespace
}  // namespace rss
