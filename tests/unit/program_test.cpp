/*
 * Each test sets up the fixture's fake platform and fake host, then runs the program and checks
 * the journal of calls, the boxes shown and the exit code. Depending on the test, the setup
 * changes registry values, host failures, window actions or object makers. At start-up the program
 * reads the registry, creates the host, calls BeginApplication and OpenCompany, looks up the
 * company, then shows the main window. A failure at any step before the window ends the run with
 * code 1 and a run-time error box. Parameterized suites cover the missing company file cases,
 * start-up failures and the text of uncaught failures, and ConnectCompany is also called directly
 * with globals set by hand.
 */
#include "app/program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

#include "case_name.h"
#include "program_fixture.h"

namespace rss {
namespace {

using fakes::FakeHost;
using fakes::FakeRegistry;
using testing::ElementsAre;

// The journal line expected for the one registry read at start-up. The first argument is the
// current-user root given as a signed 32-bit value, and the & prefix marks every argument as
// passed by reference.
constexpr auto kReadLastCompanyFile =
    R"(RegistryReader.ReadRegistryString(&int32:-2147483647, &"Software\Ferncastle", &"LastCompanyFile", &""))";

class ProgramTest : public ProgramFixture {
protected:
    // Sets the value the program reads at start-up, under the current user's Software\Ferncastle
    // key.
    void SetLastCompanyFile(Text value) {
        platform_.registry.SetString(FakeRegistry::kCurrentUser, u"Software\\Ferncastle", u"LastCompanyFile",
                                     std::move(value));
    }
};

// With the fake defaults, the company file found in the registry is opened and looked up by the
// key the host returns, and the window is shown modally. RunProgram gives nothing because Run
// returned once the close box ended the window, and the company is never closed.
TEST_F(ProgramTest, StartUpOpensTheLastCompanyAndShowsTheWindow) {
    EXPECT_EQ(RunProgram(), std::nullopt);
    EXPECT_THAT(
        Lines(),
        ElementsAre("Create RegistryReader", kReadLastCompanyFile, R"(Create "VOZuz4.Application")",
                    "App.BeginApplication()", R"(App.OpenCompany(&"C:\Data\Clearwater.smc", "", &"", &""))",
                    R"(App.company(&"KEY"))", "MainWindow.ShowModal", "MainWindow closed by its close box"));
    EXPECT_EQ(host_.application->CallCount(u"CloseCompany"), 0);
}

// 0x80000001 cast to int32 is the -2147483647 seen in the journal line. OpenCompany passes only
// its second argument by value, as text, and the other three by reference.
TEST_F(ProgramTest, StartUpPassesTheDocumentedArgumentKinds) {
    RunProgram();
    const auto read = platform_.journal().Calls(u"RegistryReader", u"ReadRegistryString");
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].arguments.size(), 4u);
    EXPECT_EQ(read[0].arguments[0].value, Value(static_cast<std::int32_t>(0x80000001U)));
    for (const auto& argument : read[0].arguments) {
        EXPECT_TRUE(argument.by_reference);
    }
    const auto open = platform_.journal().Calls(u"App", u"OpenCompany");
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(open[0].arguments.size(), 4u);
    EXPECT_TRUE(open[0].arguments[0].by_reference);
    EXPECT_FALSE(open[0].arguments[1].by_reference);
    EXPECT_EQ(open[0].arguments[1].kind(), Value::Kind::kText);
    EXPECT_TRUE(open[0].arguments[2].by_reference);
    EXPECT_TRUE(open[0].arguments[3].by_reference);
    const auto company = platform_.journal().Calls(u"App", u"company");
    ASSERT_EQ(company.size(), 1u);
    EXPECT_TRUE(company[0].arguments.at(0).by_reference);
}

// One way of leaving the registry without a usable company file; `arrange` changes the fake
// registry before the run.
struct NoCompanyFileCase {
    const char* name;
    std::function<void(FakeRegistry&)> arrange;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const NoCompanyFileCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ProgramNoCompanyFileTest : public ProgramTest, public testing::WithParamInterface<NoCompanyFileCase> {};

// A missing value and an empty value both end the run with code 0 right after the box, and the
// host object is never created.
TEST_P(ProgramNoCompanyFileTest, TellsToRunStockmereAndEndsWithoutTheHost) {
    GetParam().arrange(platform_.registry);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_THAT(
        Lines(),
        ElementsAre(
            "Create RegistryReader", kReadLastCompanyFile,
            R"(Box "Please run Stockmere before running this utility" ("SM Utility", Ok, Information) -> Ok)",
            "End 0"));
    EXPECT_EQ(platform_.objects.CreationCount(u"VOZuz4.Application"), 0);
}

const NoCompanyFileCase kNoCompanyFileCases[] = {
    {"NoValue",
     [](FakeRegistry& registry) {
         registry.Remove(FakeRegistry::kCurrentUser, u"Software\\Ferncastle", u"LastCompanyFile");
     }},
    {"EmptyValue",
     [](FakeRegistry& registry) {
         registry.SetString(FakeRegistry::kCurrentUser, u"Software\\Ferncastle", u"LastCompanyFile", u"");
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProgramNoCompanyFileTest, testing::ValuesIn(kNoCompanyFileCases), CaseName());

// Only an empty value counts as missing: a value made of blanks reaches OpenCompany unchanged, and
// the window is still shown.
TEST_F(ProgramTest, CompanyFileOfBlanksIsHandedToTheHost) {
    SetLastCompanyFile(u"   ");
    EXPECT_EQ(RunProgram(), std::nullopt);
    EXPECT_THAT(Lines(), testing::Contains(R"(App.OpenCompany(&"   ", "", &"", &""))"));
    EXPECT_EQ(platform_.main_window.shown_count(), 1);
}

// The window still opens after the lookup fails. Clicking button 1 with a script path in the label
// runs the script with no company object, so the connection's Execute is never called. The log
// beside the script records the statement with the text of run-time error 91.
TEST_F(ProgramTest, FailingCompanyLookupStillOpensTheWindowWithNoCompanyObject) {
    host_.application->On(u"company").Fails(0x80004005, u"No such company");
    platform_.files.AddFile(u"C:\\x\\fix.sql", "A");
    platform_.main_window.QueueAction([&] { platform_.main_window.SetLabel1Caption(u"C:\\x\\fix.sql"); });
    platform_.main_window.QueueClick(1);
    EXPECT_EQ(RunProgram(), std::nullopt);
    EXPECT_EQ(platform_.main_window.shown_count(), 1);
    EXPECT_EQ(host_.connection->CallCount(u"Execute"), 0);
    EXPECT_EQ(platform_.files.Content(u"C:\\x\\fix.log"),
              "SQL Statement:A\r\n\r\nError:Object variable or With block variable not set" +
                  std::string(38, '/') + " \r\n\r\n");
}

// The lookup fails inside ConnectCompany, yet the call still returns true and stores the key.
// company_object keeps the object it held before the call.
TEST_F(ProgramTest, ConnectCompanyKeepsThePreviousCompanyObjectWhenTheLookupFails) {
    host_.application->On(u"company").Fails(0x80004005, u"No such company");
    const ObjectRef previous = platform_.NewObject(u"PreviousCompany")->Ref();
    program_.globals().app_object = host_.application->Ref();
    program_.globals().company_file_path = u"C:\\co.smc";
    program_.globals().company_object = previous;
    Text user_name;
    Text password;
    EXPECT_TRUE(program_.ConnectCompany(user_name, password));
    EXPECT_EQ(program_.globals().company_key, u"KEY");
    EXPECT_EQ(program_.globals().company_object.get(), previous.get());
}

// After a successful lookup the stored object is the host's company, so a call on it is journaled
// as Company.DAL.
TEST_F(ProgramTest, ConnectCompanyStoresTheLookedUpCompanyObject) {
    program_.globals().app_object = host_.application->Ref();
    program_.globals().company_file_path = u"C:\\co.smc";
    Text user_name;
    Text password;
    EXPECT_TRUE(program_.ConnectCompany(user_name, password));
    program_.globals().company_object.Get(u"DAL");
    EXPECT_THAT(Lines(), testing::Contains("Company.DAL"));
}

// `arrange` makes one start-up step fail, and `box_text` is the run-time error text expected in
// the only box.
struct StartUpFailureCase {
    const char* name;
    std::function<void(fakes::FakePlatform&, FakeHost&)> arrange;
    TextView box_text;
};

void PrintTo(const StartUpFailureCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ProgramStartUpFailureTest : public ProgramTest,
                                  public testing::WithParamInterface<StartUpFailureCase> {};

// Every case ends with code 1 and exactly one critical OK box titled "Run SQL Script". The window
// is never shown and no company is opened.
TEST_P(ProgramStartUpFailureTest, ShowsTheRunTimeErrorAndEndsWithNonZeroCode) {
    GetParam().arrange(platform_, host_);
    EXPECT_EQ(RunProgram(), 1);
    ASSERT_EQ(platform_.boxes.shown().size(), 1u);
    const fakes::ShownBox& box = platform_.boxes.shown().back();
    EXPECT_EQ(box.text, GetParam().box_text);
    EXPECT_EQ(box.title, u"Run SQL Script");
    EXPECT_EQ(box.buttons, Buttons::kOk);
    EXPECT_EQ(box.icon, Icon::kCritical);
    EXPECT_EQ(platform_.main_window.shown_count(), 0);
    EXPECT_EQ(host_.application->CallCount(u"OpenCompany"), 0);
}

// Expected mapping: failing to create the reader or the host with 0x800401F3 or 0x80040154 shows
// error 429. Other creation failures keep their own number, bad_alloc shows 7 and any other
// exception shows 51.
const StartUpFailureCase kStartUpFailureCases[] = {
    {"NoRegistryReader",
     [](fakes::FakePlatform& platform, FakeHost&) {
         platform.objects.FailCreation(u"RegistryReader", 429, u"ActiveX component can't create object");
     },
     u"Run-time error '429':\r\n\r\nActiveX component can't create object"},
    {"RegistryReadFails",
     [](fakes::FakePlatform& platform, FakeHost&) {
         platform.registry.reader()->On(u"ReadRegistryString").Fails(0x80070005, u"Access is denied.");
     },
     u"Run-time error '-2147024891 (80070005)':\r\n\r\nAccess is denied."},
    {"HostNotInstalled",
     [](fakes::FakePlatform& platform, FakeHost&) {
         platform.objects.FailCreation(u"VOZuz4.Application", 0x800401F3, u"");
     },
     u"Run-time error '429':\r\n\r\nActiveX component can't create object"},
    {"HostNotRegisteredForThisMachine",
     [](fakes::FakePlatform& platform, FakeHost&) {
         platform.objects.FailCreation(u"VOZuz4.Application", 0x80040154, u"");
     },
     u"Run-time error '429':\r\n\r\nActiveX component can't create object"},
    {"HostServerFailsToStart",
     [](fakes::FakePlatform& platform, FakeHost&) {
         platform.objects.FailCreation(u"VOZuz4.Application", 0x80080005, u"Server execution failed");
     },
     u"Run-time error '-2146959355 (80080005)':\r\n\r\nServer execution failed"},
    {"BeginApplicationFails",
     [](fakes::FakePlatform&, FakeHost& host) {
         host.application->On(u"BeginApplication").Fails(0x80004005, u"Unspecified error");
     },
     u"Run-time error '-2147467259 (80004005)':\r\n\r\nUnspecified error"},
    {"HostCreationRunsOutOfMemory",
     [](fakes::FakePlatform& platform, FakeHost&) {
         platform.objects.RegisterMaker(
             u"VOZuz4.Application", []() -> std::shared_ptr<fakes::FakeObject> { throw std::bad_alloc(); });
     },
     u"Run-time error '7':\r\n\r\nOut of memory"},
    {"HostCreationRaisesAnyOtherException",
     [](fakes::FakePlatform& platform, FakeHost&) {
         platform.objects.RegisterMaker(u"VOZuz4.Application", []() -> std::shared_ptr<fakes::FakeObject> {
             throw std::logic_error("not a failure");
         });
     },
     u"Run-time error '51':\r\n\r\nInternal error"},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         ProgramStartUpFailureTest,
                         testing::ValuesIn(kStartUpFailureCases),
                         CaseName());

// The number is unsigned so that values with the high bit set can be written in hex as they are.
struct RunTimeErrorCase {
    const char* name;
    std::uint32_t number;
    TextView description;
    TextView text;
};

void PrintTo(const RunTimeErrorCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class UncaughtFailureTextTest : public testing::TestWithParam<RunTimeErrorCase> {};

// The text is the number, a blank line (two CRLFs) and then the description, which may be empty.
TEST_P(UncaughtFailureTextTest, ShowsNumberBlankLineAndDescription) {
    EXPECT_EQ(UncaughtFailureText(Failure(GetParam().number, Text(GetParam().description))), GetParam().text);
}

// A number with the high bit set is shown as signed decimal followed by its eight hex digits. For
// example, 0x80004005 gives 2147500037 - 4294967296 = -2147467259 (80004005), while numbers up to
// 0x7FFFFFFF show plain decimal only.
const RunTimeErrorCase kRunTimeErrorCases[] = {
    {"RuntimeNumber", 91, u"Object variable or With block variable not set",
     u"Run-time error '91':\r\n\r\nObject variable or With block variable not set"},
    {"HighBitShowsSignedAndHex", 0x80004005, u"Unspecified error",
     u"Run-time error '-2147467259 (80004005)':\r\n\r\nUnspecified error"},
    {"LowestNumber", 0x80000000, u"x", u"Run-time error '-2147483648 (80000000)':\r\n\r\nx"},
    {"HighestPositive", 0x7FFFFFFF, u"x", u"Run-time error '2147483647':\r\n\r\nx"},
    {"EmptyDescription", 5, u"", u"Run-time error '5':\r\n\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UncaughtFailureTextTest, testing::ValuesIn(kRunTimeErrorCases), CaseName());

}  // namespace
}  // namespace rss
