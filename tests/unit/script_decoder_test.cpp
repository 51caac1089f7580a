/*
 * Tests ScriptTextFromBytes, which turns a script file's bytes into text with a CrLf after every
 * line, and ReadScriptFile, which reads a path through the file system and decodes it the same
 * way. Bytes after a UTF-8 or UTF-16 byte-order mark are read in that encoding; otherwise bytes
 * that are all valid UTF-8 are taken as UTF-8, and any other file goes whole to the AnsiDecoder
 * given. The table cases pass DecodeWindows1252 as that decoder, which fixes their expected text;
 * ReadScriptFile takes its decoder from the file system.
 */
#include "script/script_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "fakes/fake_file_system.h"
#include "script/read_script_file.h"

namespace rss {
namespace {

using fakes::FakeFileSystem;
using fakes::Journal;
using namespace std::string_view_literals;

struct DecodeCase {
    const char* name;
    std::string_view bytes;
    TextView text;
};

void PrintTo(const DecodeCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ScriptTextFromBytesTest : public testing::TestWithParam<DecodeCase> {};

// The decoder argument is used only when the bytes carry no byte-order mark and are not valid
// UTF-8.
TEST_P(ScriptTextFromBytesTest, GivesEveryLineFollowedByCrLf) {
    EXPECT_EQ(ScriptTextFromBytes(GetParam().bytes, DecodeWindows1252), GetParam().text);
}

// CR, LF and CRLF each end one line, so "a\r\r\nb" is a, an empty line and b, and LF then CR is
// two ends; a last line without an end gets CRLF, and an empty file stays empty. NUL is kept as
// text. After a UTF-8 mark a bad byte becomes U+FFFD rather than switching to ANSI, as does a
// trailing odd byte of UTF-16. Overlong forms, encoded surrogates, values past U+10FFFF, cut-off
// sequences and stray continuation bytes all make the whole file ANSI.
const DecodeCase kDecodeCases[] = {
    // Line ends.
    {"CrLfEndsALine", "a\r\nb\r\n", u"a\r\nb\r\n"},
    {"LoneLfEndsALine", "a\nb\n", u"a\r\nb\r\n"},
    {"LoneCrEndsALine", "a\rb\r", u"a\r\nb\r\n"},
    {"MixedLineEnds", "a\r\nb\nc\rd", u"a\r\nb\r\nc\r\nd\r\n"},
    {"LastLineWithoutBreakGetsOne", "a\r\nb", u"a\r\nb\r\n"},
    {"CrBeforeCrLfIsAnEmptyLine", "a\r\r\nb", u"a\r\n\r\nb\r\n"},
    {"LfThenCrAreTwoLineEnds", "a\n\rb", u"a\r\n\r\nb\r\n"},
    {"EmptyLinesKept", "\r\n\r\na\r\n\r\n", u"\r\n\r\na\r\n\r\n"},
    {"LineOfBlanksKept", "  \t", u"  \t\r\n"},
    {"EmptyFileGivesEmptyText", "", u""},
    {"OneEmptyLineCrLf", "\r\n", u"\r\n"},
    {"OneEmptyLineLf", "\n", u"\r\n"},
    {"OneEmptyLineCr", "\r", u"\r\n"},
    // UTF-8.
    {"Utf8WithoutBom", "caf\xC3\xA9\r\n", u"caf\u00E9\r\n"},
    {"Utf8WithBom",
     "\xEF\xBB\xBF"
     "caf\xC3\xA9",
     u"caf\u00E9\r\n"},
    {"Utf8ThreeBytes", "\xE2\x82\xAC 5", u"\u20AC 5\r\n"},
    {"Utf8FourBytes", "\xF0\x9F\x98\x80", u"\U0001F600\r\n"},
    {"Utf8HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF\r\n"},
    {"NulIsText", "a\0b"sv, u"a\0b\r\n"sv},
    // UTF-16 with a byte-order mark.
    {"Utf16Le",
     "\xFF\xFE"
     "a\0\r\0\n\0\xE9\0"sv,
     u"a\r\n\u00E9\r\n"},
    {"Utf16Be",
     "\xFE\xFF"
     "\0a\0\n\0\xE9\0\r"sv,
     u"a\r\n\u00E9\r\n"},
    {"Utf16LeSurrogatePair", "\xFF\xFE\x3D\xD8\x00\xDE"sv, u"\U0001F600\r\n"},
    {"Utf16LeLoneCr",
     "\xFF\xFE"
     "a\0\r\0b\0"sv,
     u"a\r\nb\r\n"},
    {"Utf16OddLastByte",
     "\xFF\xFE"
     "a\0b"sv,
     u"a\uFFFD\r\n"},
    {"Utf8BomWithInvalidByte",
     "\xEF\xBB\xBF"
     "a\xFF",
     u"a\uFFFD\r\n"},
    // Not UTF-8: the ANSI code page, here Windows-1252.
    {"InvalidUtf8IsAnsi", "caf\xE9\r\n", u"caf\u00E9\r\n"},
    {"Windows1252Punctuation", "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E",
     u"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D\r\n"},
    {"Windows1252Quotes", "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F",
     u"\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178\r\n"},
    {"Windows1252Unassigned", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D\r\n"},
    {"Windows1252Latin1", "\xA0\xC0\xFF", u"\u00A0\u00C0\u00FF\r\n"},
    {"OverlongUtf8IsAnsi", "\xC0\xAF", u"\u00C0\u00AF\r\n"},
    {"OverlongThreeBytesIsAnsi", "\xE0\x80\xAF", u"\u00E0\u20AC\u00AF\r\n"},
    {"EncodedSurrogateIsAnsi", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC\r\n"},
    {"BeyondU10FFFFIsAnsi", "\xF4\x90\x80\x80", u"\u00F4\u0090\u20AC\u20AC\r\n"},
    {"TruncatedSequenceIsAnsi", "ab\xC3", u"ab\u00C3\r\n"},
    {"StrayContinuationByteIsAnsi", "a\x80", u"a\u20AC\r\n"},
    {"AnsiLineEnds", "\xE9\n\xE9\r\xE9", u"\u00E9\r\n\u00E9\r\n\u00E9\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptTextFromBytesTest, testing::ValuesIn(kDecodeCases), CaseName());

// The file goes to the decoder in one call with its own line ends, valid-UTF-8 line "ok" included,
// and the lone LF in the decoder's result is still made CRLF: "x\ny" becomes "x\r\ny\r\n".
TEST(ScriptTextFromBytes, HandsTextThatIsNotUtf8ToTheAnsiDecoderWhole) {
    std::vector<std::string> handed;
    const AnsiDecoder decoder = [&](std::string_view bytes) {
        handed.emplace_back(bytes);
        return Text(u"x\ny");
    };
    EXPECT_EQ(ScriptTextFromBytes("ok\r\n\xE9\r\n", decoder), u"x\r\ny\r\n");
    EXPECT_THAT(handed, testing::ElementsAre("ok\r\n\xE9\r\n"));
}

// UTF-8 without a mark, UTF-8 with a mark and UTF-16LE with a mark must never reach the decoder.
TEST(ScriptTextFromBytes, LeavesUtf8AndBomTextAwayFromTheAnsiDecoder) {
    int calls = 0;
    const AnsiDecoder decoder = [&](std::string_view) {
        ++calls;
        return Text();
    };
    ScriptTextFromBytes("caf\xC3\xA9", decoder);
    ScriptTextFromBytes(
        "\xEF\xBB\xBF"
        "a",
        decoder);
    ScriptTextFromBytes(
        "\xFF\xFE"
        "a\0"sv,
        decoder);
    EXPECT_EQ(calls, 0);
}

// journal_ is declared first, so it is built before files_ takes it, and the test can read what
// the file system recorded.
class ReadScriptFileTest : public testing::Test {
protected:
    std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
    FakeFileSystem files_{journal_};
};

// The decoder comes from the file system, not from a parameter, and the file is read with a single
// ReadAll.
TEST_F(ReadScriptFileTest, ReadsThePathWithThePlatformsAnsiDecoder) {
    files_.AddFile(u"C:\\x\\fix.sql", "a\xE9;\nb");
    files_.SetAnsiDecoder([](std::string_view) { return Text(u"decoded;\nline"); });
    EXPECT_EQ(ReadScriptFile(u"C:\\x\\fix.sql", files_), u"decoded;\r\nline\r\n");
    EXPECT_THAT(journal_->Lines(), testing::ElementsAre(R"(ReadAll "C:\x\fix.sql")"));
}

// The Failure's number and description must pass through as the file system raised them.
TEST_F(ReadScriptFileTest, RaisesTheFileSystemsFailureUnchanged) {
    files_.AddFile(u"C:\\x\\fix.sql", "a;");
    files_.FailReads(u"C:\\x\\fix.sql", 0x80070020, u"The process cannot access the file.");
    try {
        ReadScriptFile(u"C:\\x\\fix.sql", files_);
        FAIL() << "no failure raised";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 0x80070020u);
        EXPECT_EQ(failure.description(), u"The process cannot access the file.");
    }
}

}  // namespace
}  // namespace rss
