/*
 * Stress and malformed-input tests of RunScript that swap the journaling host for RecordingHost,
 * which keeps each piece's text and stays quick for very large scripts. The fake platform still
 * supplies files, boxes and the journal; LimitReadsTo caps the bytes of each read to cut the file
 * at awkward places, and FailReadsPast makes reads beyond an offset fail. Each test checks the
 * pieces Execute received, the one box shown and, where it matters, the log beside the script.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "case_name.h"
#include "fakes/fake_platform.h"
#include "script/run_script.h"

// Scripts that no one writes on purpose: each is run whole through RunScript, and every piece it
// holds must reach the connection intact.
namespace rss {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;

// The log path is the script's with ".sql" replaced, as RunScript derives it.
const Text kScript = u"C:\\x\\fix.sql";
const Text kLog = u"C:\\x\\fix.log";

// Company -> DAL -> Connection, keeping every executed piece: light enough for a million of them,
// which the journaling fakes are not. Execute fails for pieces that hold "FAIL".
class RecordingHost {
public:
    // Builds the chain the run walks: company_ answers "DAL" with dal_, dal_ answers "Connection"
    // with connection_, and connection_ records into executed_, which is already constructed when
    // its reference is taken here.
    RecordingHost() {
        connection_ = std::make_shared<Connection>(executed_);
        dal_ = std::make_shared<Member>(u"Connection", connection_);
        company_ = std::make_shared<Member>(u"DAL", dal_);
    }

    // executed() is read after the run; it also holds the pieces that failed.
    ObjectRef company() const { return ObjectRef(company_); }
    const std::vector<Text>& executed() const { return executed_; }

private:
    // Answers one named member with its stored object, whatever the Invocation; any other name
    // raises a Failure.
    class Member : public Object {
    public:
        Member(TextView name, std::shared_ptr<Object> value) : name_(name), value_(std::move(value)) {}
        Value Invoke(TextView member, Invocation, std::span<Argument>) override {
            if (member != name_) {
                throw Failure(0x80020006, u"Unknown name.");
            }
            return Value(value_);
        }

    private:
        // A view: it relies on the text given to the constructor outliving the object, as the
        // literals u"Connection" and u"DAL" do.
        TextView name_;
        std::shared_ptr<Object> value_;
    };

    class Connection : public Object {
    public:
        explicit Connection(std::vector<Text>& executed) : executed_(executed) {}
        // The piece is recorded before the check, so failing pieces appear in executed() too, in
        // order; the message is "Failed " plus the piece, which the long-script log spells out.
        Value Invoke(TextView member, Invocation, std::span<Argument> arguments) override {
            if (member != u"Execute" || arguments.size() != 1) {
                throw Failure(0x80020006, u"Unknown name.");
            }
            executed_.push_back(arguments[0].value().ToText());
            if (executed_.back().find(u"FAIL") != Text::npos) {
                throw Failure(0x80040E14, u"Failed " + executed_.back());
            }
            return {};
        }

    private:
        std::vector<Text>& executed_;
    };

    std::vector<Text> executed_;
    std::shared_ptr<Object> connection_;
    std::shared_ptr<Object> dal_;
    std::shared_ptr<Object> company_;
};

class ScriptReliabilityTest : public testing::Test {
protected:
    // Adds the bytes as kScript and runs them against the recording host.
    void Run(std::string bytes) {
        platform_.files.AddFile(kScript, std::move(bytes));
        RunScript(kScript, host_.company(), platform_.run_platform());
    }
    // Expects exactly one box but returns empty text when none was shown, so the caller's
    // comparison fails instead of indexing an empty list.
    Text OnlyBoxText() {
        EXPECT_EQ(platform_.boxes.shown().size(), 1u);
        return platform_.boxes.shown().empty() ? Text() : platform_.boxes.shown().back().text;
    }

    fakes::FakePlatform platform_;
    RecordingHost host_;
};

struct OddScriptCase {
    const char* name;
    std::string_view bytes;
    std::vector<TextView> executed;
};

void PrintTo(const OddScriptCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

// Each case runs twice, once with whole reads and once a byte at a time, and must give the same
// pieces both ways.
class OddScriptTest : public ScriptReliabilityTest, public testing::WithParamInterface<OddScriptCase> {};

TEST_P(OddScriptTest, ExecutesEveryPieceIntactAndCompletes) {
    Run(std::string(GetParam().bytes));
    EXPECT_EQ(host_.executed(), std::vector<Text>(GetParam().executed.begin(), GetParam().executed.end()));
    EXPECT_EQ(OnlyBoxText(), u"Operation completed");
    EXPECT_FALSE(platform_.files.Exists(kLog));
}

// A file read a byte at a time ends what is read inside every character, byte-order mark and line
// break, and the text inside every literal and comment.
TEST_P(OddScriptTest, ExecutesTheSamePiecesWhenTheFileIsReadAByteAtATime) {
    platform_.files.LimitReadsTo(1);
    Run(std::string(GetParam().bytes));
    EXPECT_EQ(host_.executed(), std::vector<Text>(GetParam().executed.begin(), GetParam().executed.end()));
    EXPECT_EQ(OnlyBoxText(), u"Operation completed");
}

// ";" alone gives an empty piece and the appended line break, and NUL bytes are kept. When a file
// is not valid UTF-8, every byte goes through the ANSI decoder, the valid first line of
// InvalidUtf8IsAnsi included. UTF-16 without a mark is taken as bytes. An unterminated string,
// quoted identifier, bracket, block comment or line comment carries the rest of the file,
// semicolons included, into the last piece.
const OddScriptCase kOddScriptCases[] = {
    {"ZeroBytes", "", {}},
    {"OneEmptyLine", "\r\n", {u"\r\n"}},
    {"OnlySemicolon", ";", {u"", u"\r\n"}},
    {"NulBytesAreText", "A\0B;\0;C\0"sv, {u"A\0B"sv, u"\0"sv, u"C\0\r\n"sv}},
    {"BinaryIsAnsi",
     "\x01\x02\x7F\x80\xFF\xFE;\x9F\x00"sv,
     {u"\x01\x02\x7F\u20AC\u00FF\u00FE", u"\u0178\0\r\n"sv}},
    {"InvalidUtf8IsAnsi",
     "SELECT 'caf\xC3\xA9';\nSELECT 'caf\xE9'",
     {u"SELECT 'caf\u00C3\u00A9'", u"\r\nSELECT 'caf\u00E9'\r\n"}},
    {"Utf8WithBom", "\xEF\xBB\xBFSELECT '\xE2\x82\xAC;';\r\nB", {u"SELECT '\u20AC;'", u"\r\nB\r\n"}},
    {"Utf16LeWithBom",
     "\xFF\xFE"
     "A\0;\0\r\0\n\0\xAC\x20"sv,
     {u"A", u"\r\n\u20AC\r\n"}},
    {"Utf16BeWithBom", "\xFE\xFF\0A\0;\0\n\x20\xAC"sv, {u"A", u"\r\n\u20AC\r\n"}},
    {"Utf16WithoutBomIsBytes", "A\0;\0"sv, {u"A\0"sv, u"\0\r\n"sv}},
    {"UnterminatedString", "A;'B;C\r\n", {u"A", u"'B;C\r\n"}},
    {"UnterminatedQuotedIdentifier", "A;\"B;C", {u"A", u"\"B;C\r\n"}},
    {"UnterminatedBrackets", "A;[B;C", {u"A", u"[B;C\r\n"}},
    {"UnterminatedBlockComment", "A;/* B;\r\nC", {u"A", u"/* B;\r\nC\r\n"}},
    {"LineCommentOnTheLastLine", "A;-- B;C", {u"A", u"-- B;C\r\n"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, OddScriptTest, testing::ValuesIn(kOddScriptCases), CaseName());

// A million semicolons give a million empty pieces plus the "\r\n" the decoder adds, so 1,000,001
// calls.
TEST_F(ScriptReliabilityTest, MillionSemicolonsExecuteAMillionEmptyPiecesAndTheLineBreak) {
    constexpr std::size_t kSemicolons = 1'000'000;
    Run(std::string(kSemicolons, ';'));
    ASSERT_EQ(host_.executed().size(), kSemicolons + 1);
    EXPECT_EQ(host_.executed().back(), u"\r\n");
    std::size_t empty = 0;
    for (const Text& piece : host_.executed()) {
        empty += piece.empty() ? 1 : 0;
    }
    EXPECT_EQ(empty, kSemicolons);
    EXPECT_EQ(OnlyBoxText(), u"Operation completed");
}

TEST_F(ScriptReliabilityTest, LineOfFifteenMegabytesIsOnePieceWithItsSemicolonsInALiteral) {
    // A data fix that puts one huge value on one line, with ";" inside the literal. The benchmark
    // reads a line of 50 MB; this size keeps the sanitized suite quick.
    constexpr std::size_t kLineBytes = 16U << 20;
    std::string value = "ab;c\xC3\xA9";
    Text value_units = u"ab;c\u00E9";
    while (value.size() * 2 <= kLineBytes) {
        value += value;
        value_units += value_units;
    }
    const std::string line = "INSERT INTO Blob VALUES ('" + value + "')";
    const Text expected = u"INSERT INTO Blob VALUES ('" + value_units + u"')\r\n";
    Run(line);
    ASSERT_EQ(host_.executed().size(), 1u);
    // Sizes are compared first and the contents through EXPECT_TRUE, so a mismatch prints a length
    // and a short message rather than megabytes of text.
    EXPECT_EQ(host_.executed().front().size(), expected.size());
    EXPECT_TRUE(host_.executed().front() == expected) << "the piece differs from the line";
}

class LongScriptTest : public ScriptReliabilityTest, public testing::WithParamInterface<std::size_t> {};

// Read as a disk gives it, and a few bytes at a time.
TEST_P(LongScriptTest, EveryFailingPieceIsLoggedInOrder) {
    platform_.files.LimitReadsTo(GetParam());
    std::string script;
    std::string log;
    // The line written after each logged error: 38 slashes, a blank and CRLF.
    const std::string separator = std::string(38, '/') + " \r\n";
    // Every 97th piece, starting with piece 0, holds "FAIL": pieces 0, 97 and so on up to 99,910,
    // so 1,031 fail.
    for (int i = 0; i < 100'000; ++i) {
        const std::string number = std::to_string(i);
        const bool fails = i % 97 == 0;
        // Every piece after the first starts with the CRLF before it, so Execute gets 100,000
        // pieces plus the final "\r\n": 100,001.
        const std::string piece = (i == 0 ? "" : "\r\n") + std::string(fails ? "FAIL " : "UPDATE ") + number;
        script += piece + ";";
        if (fails) {
            log += "SQL Statement:" + piece + "\r\nError:Failed " + piece + separator;
        }
    }
    Run(script);
    EXPECT_EQ(host_.executed().size(), 100'001u);
    // The log must list the failures in execution order and end with one more CRLF.
    EXPECT_EQ(platform_.files.Content(kLog), log + "\r\n");
    EXPECT_THAT(ToUtf8(OnlyBoxText()), testing::StartsWith("Errors were copied to a log file."));
}

INSTANTIATE_TEST_SUITE_P(ReadSizes, LongScriptTest, testing::Values(0, 7));

// A read failure at 3 MiB of a 5 MiB file, in the reads made before any statement runs: no piece
// reaches Execute even though the first 3 MiB could be read, and the pointer still returns to
// default.
TEST_F(ScriptReliabilityTest, ReadFailurePartWayExecutesNothing) {
    platform_.files.AddFile(kScript, std::string(5U << 20, ';'));
    platform_.files.FailReadsPast(kScript, 3U << 20, 0x80070021,
                                  u"The process cannot access the file because another process has locked a "
                                  u"portion of the file.");
    RunScript(kScript, host_.company(), platform_.run_platform());
    EXPECT_TRUE(host_.executed().empty());
    EXPECT_THAT(ToUtf8(OnlyBoxText()),
                testing::HasSubstr("another process has locked a portion of the file."));
    EXPECT_THAT(platform_.journal().Lines({fakes::EventKind::kPointer}),
                ElementsAre("Pointer Hourglass", "Pointer Default"));
}

// A read that fails once the run is under way (a network drive gone): the run ends there as a stopped
// run does, and nothing already recorded is lost.
struct ReadFailsCase {
    // fails_past is the byte offset given to FailReadsPast, executed the pieces that must run
    // first, box the whole box text, and log the expected log content or nullopt where no log may
    // exist.
    const char* name;
    std::size_t fails_past;
    std::vector<TextView> executed;
    TextView box;
    std::optional<std::string> log;
};

void PrintTo(const ReadFailsCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ReadFailsDuringTheRunTest : public ScriptReliabilityTest,
                                  public testing::WithParamInterface<ReadFailsCase> {};

constexpr TextView kGone = u"The specified network name is no longer available.";

TEST_P(ReadFailsDuringTheRunTest, EndsTheRunThereAndKeepsWhatWasRecorded) {
    // Bytes 0-3 "A;\r\n", 4-12 "FAIL B;\r\n", 13-16 "C;\r\n", 17-20 "D;\r\n".
    platform_.files.AddFile(kScript, "A;\r\nFAIL B;\r\nC;\r\nD;\r\n");
    // Reads of 4 bytes end the first read exactly after "A;\r\n".
    platform_.files.LimitReadsTo(4);
    // The run reads the file a third time, after going back to its front twice.
    platform_.files.FailReadsPast(kScript, GetParam().fails_past, 0x80070040, Text(kGone), 2);
    RunScript(kScript, host_.company(), platform_.run_platform());
    EXPECT_EQ(host_.executed(), std::vector<Text>(GetParam().executed.begin(), GetParam().executed.end()));
    EXPECT_EQ(OnlyBoxText(), GetParam().box);
    EXPECT_EQ(platform_.files.Content(kLog), GetParam().log);
    EXPECT_THAT(platform_.journal().Lines({fakes::EventKind::kPointer}),
                ElementsAre("Pointer Hourglass", "Pointer Default"));
}

// Past 12: the ";" ending FAIL B at byte 10 has been read, so A and FAIL B run; B's failure is
// logged and the log closes with the sentence the box also gives. Past 4: only A runs, nothing
// failed, so there is no log. Past 0: no statement ran, and the box names the path as for an
// unreadable file.
const ReadFailsCase kReadFailsCases[] = {
    {"AfterAFailure",
     12,
     {u"A", u"\r\nFAIL B"},
     u"The script could not be read after statement 2.\r\n"
     u"The specified network name is no longer available.\r\n"
     u"Errors were copied to a log file.  Please see C:\\x\\fix.log for details.\r\n"
     u"NOTE: Certain errors are expected.",
     "SQL Statement:\r\nFAIL B\r\nError:Failed \r\nFAIL B" + std::string(38, '/') +
         " \r\nThe script could not be read after statement 2.\r\n"},
    {"BeforeAnyFailure",
     4,
     {u"A"},
     u"The script could not be read after statement 1.\r\nThe specified network name is no longer available.",
     std::nullopt},
    {"BeforeTheFirstStatement",
     0,
     {},
     u"The script C:\\x\\fix.sql could not be read:\r\nThe specified network name is no longer available.",
     std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadFailsDuringTheRunTest, testing::ValuesIn(kReadFailsCases), CaseName());

}  // namespace
}  // namespace rss
