// Memory that runs out during a run: the runtime's out-of-memory box, nothing run after it, and the
// failures recorded so far kept in the log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "program_fixture.h"

namespace rss {
namespace {

// Index of the run button.
constexpr std::int16_t kRun = 1;
const Text kScript = u"C:\\x\\fix.sql";
// Path where the run's failures are expected to be logged, or not written at all.
const Text kLog = u"C:\\x\\fix.log";

struct OutOfMemoryCase {
    const char* name;
    // "é" in Windows-1252 makes the text one that the ANSI decoder reads.
    std::string script;
    // Makes memory run out at a chosen point of the run.
    std::function<void(fakes::FakePlatform&, fakes::FakeHost&)> arrange;
    // Text of each Execute call, in order.
    std::vector<std::string> executed;
    // nullopt when the log file must not exist.
    std::optional<std::string> log;
};

void PrintTo(const OutOfMemoryCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class OutOfMemoryTest : public ProgramFixture, public testing::WithParamInterface<OutOfMemoryCase> {};

// The exit code is 1, the only box is runtime error 7, and the progress window is closed
// afterwards, so no completion box follows.
TEST_P(OutOfMemoryTest, ShowsTheRuntimesBoxAndRunsNothingAfter) {
    const OutOfMemoryCase& c = GetParam();
    platform_.files.AddFile(kScript, c.script);
    platform_.main_window.QueueAction([&] { platform_.main_window.SetLabel1Caption(kScript); });
    platform_.main_window.QueueClick(kRun);
    c.arrange(platform_, host_);

    EXPECT_EQ(RunProgram(), 1);

    std::vector<std::string> executed;
    // Collects the text of the first argument of each Connection.Execute call.
    for (const auto& call : platform_.journal().Calls(u"Connection", u"Execute")) {
        executed.push_back(ToUtf8(call.arguments.at(0).value.ToText()));
    }
    EXPECT_EQ(executed, c.executed);
    ASSERT_EQ(platform_.boxes.shown().size(), 1u);
    const fakes::ShownBox& box = platform_.boxes.shown().back();
    EXPECT_EQ(box.text, u"Run-time error '7':\r\n\r\nOut of memory");
    EXPECT_EQ(box.title, u"Run SQL Script");
    EXPECT_EQ(box.icon, Icon::kCritical);
    EXPECT_EQ(platform_.files.Content(kLog), c.log);
    EXPECT_FALSE(platform_.progress_window.shown());
}

const OutOfMemoryCase kOutOfMemoryCases[] = {
    {"TheScriptText",
     "UPDATE Caf\xE9 SET A = 1;",
     [](fakes::FakePlatform& platform, fakes::FakeHost&) {
         // The ANSI decoder throws length_error while decoding the script. That still shows as out
         // of memory, with no Execute and no log.
         platform.files.SetAnsiDecoder(
             [](std::string_view) -> Text { throw std::length_error("basic_string::_M_create"); });
     },
     {},
     std::nullopt},
    {"APiece",
     "A;B;C;D",
     [](fakes::FakePlatform&, fakes::FakeHost& host) {
         // Call numbers start at 1. Execute 1 ("A") fails with "one", and Execute 3 ("C") runs out
         // of memory, so D never runs. The log keeps only A's failure: "SQL Statement:A", CRLF,
         // "Error:one", 38 slashes, a space and CRLF.
         host.connection->On(u"Execute", 1).Fails(1, u"one");
         host.connection->On(u"Execute", 3).Does([](std::span<Argument>) { throw std::bad_alloc(); });
     },
     {"A", "B", "C"},
     "SQL Statement:A\r\nError:one" + std::string(38, '/') + " \r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OutOfMemoryTest, testing::ValuesIn(kOutOfMemoryCases), CaseName());

}  // namespace
}  // namespace rss
