/*
 * Tests how a script holding sqlcmd command lines is surveyed and then read out as plain text.
 * Each case puts a main script and its other files into a fake file system. The script is surveyed
 * for includes and variables, then read through SqlcmdText in parts of several sizes. Every size
 * must give the same text, with CRLF line breaks and references replaced, or the same refusal.
 * Further suites check that unsupported commands are refused at the survey and that a failed read
 * of an included file is reported at the line that includes it. SqlcmdLineFinder must flag command
 * lines only outside comments and literals and pass the text on unchanged.
 */
#include "script/sqlcmd_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "fakes/fake_file_system.h"
#include "script/read_script_file.h"
#include "script/sqlcmd_line_finder.h"
#include "script/sqlcmd_survey.h"
#include "text_in_parts.h"

namespace rss {
namespace {

using testing::HasSubstr;

const Text kMain = u"C:\\x\\main.sql";

// An extra file for the fake file system; bytes is its raw content, so a case can give a file its
// own encoding.
struct File {
    Text path;
    std::string bytes;
};

// When refusal is empty, reading must give exactly text; otherwise reading must throw
// SqlcmdRefusal, and its text must hold each listed phrase.
struct SqlcmdCase {
    const char* name;
    std::string script;
    std::vector<File> others;
    // Values given from outside the script, as with -v; a :setvar in the script overrides one from
    // that line on, and names match in any case ({u"A", ...} answers $(a)).
    ScriptVariables variables;
    // The text as sqlcmd hands it on, or what the refusal's box says among its words.
    std::string text;
    std::vector<std::string> refusal = {};
};

// Lets gtest name a failing case by its name field instead of dumping its bytes.
void PrintTo(const SqlcmdCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class SqlcmdTextTest : public testing::TestWithParam<SqlcmdCase> {
protected:
    // Runs before each test, so every path the case names can be opened when Read starts.
    void SetUp() override {
        files_.AddFile(kMain, GetParam().script);
        for (const File& other : GetParam().others) {
            files_.AddFile(other.path, other.bytes);
        }
    }

    // The whole text, read `part` bytes at a time: first as the survey reads it, then as the run does.
    std::string Read(std::size_t part) {
        // Caps every read of the fake files at part bytes, so reads split command lines,
        // references and CRLF pairs.
        files_.LimitReadsTo(part);
        // The survey has to come before SqlcmdText: the text takes the survey's list of included
        // files, and a refusal can already be thrown here.
        SurveyedScript script = OpenScriptFile(kMain, files_, part);
        const SqlcmdSurvey survey = SurveySqlcmdScript(script, kMain, files_, GetParam().variables, part);
        SqlcmdText text(*script.file, script.encoding, kMain, files_, GetParam().variables, survey.included,
                        part);
        TextBuffer read;
        // Every call adds more text to read and returns false once all files are used up, so the
        // empty loop drains it.
        while (text.ReadMore(read)) {
        }
        return ToUtf8(read.view());
    }

    // A new fixture, and so a new fake file system, is made for each test, so one case's files
    // never reach another.
    fakes::FakeFileSystem files_{std::make_shared<fakes::Journal>()};
};

TEST_P(SqlcmdTextTest, HandsOnTheTextAsSqlcmdDoesWhateverTheSizeOfThePartsRead) {
    // Sizes 1, 2 and 5 split commands and references at every point; 1000 reads each of these
    // short files whole.
    for (const std::size_t part : {1, 2, 5, 1000}) {
        // A refusal case passes only if each part size throws, with each listed phrase and the
        // fixed closing sentence.
        if (!GetParam().refusal.empty()) {
            try {
                Read(part);
                ADD_FAILURE() << "not refused, read " << part << " at a time";
            } catch (const SqlcmdRefusal& refusal) {
                for (const std::string& words : GetParam().refusal) {
                    EXPECT_THAT(ToUtf8(refusal.text), HasSubstr(words)) << "read " << part << " at a time";
                }
                EXPECT_THAT(ToUtf8(refusal.text), testing::EndsWith("\r\n\r\nThe script was not run."));
            }
            continue;
        }
        // Text cases must give the same text at every size; the size is added to the failure
        // message.
        EXPECT_EQ(Read(part), GetParam().text) << "read " << part << " at a time";
    }
}

// SetvarAndItsUse traced: ":setvar Db Books" is dropped, $(Db), $(db) and $(DB) all become Books
// because names match in any case, and each LF becomes CRLF. Refusal cases come last and expect an
// empty text.
const SqlcmdCase kSqlcmdCases[] = {
    {"SetvarAndItsUse",
     ":setvar Db Books\nUSE [$(Db)];\nSELECT '$(db)', N'$(DB)';\n",
     {},
     {},
     "USE [Books];\r\nSELECT 'Books', N'Books';\r\n"},
    {"QuotedValueWithBlanksAndAQuote",
     "  :SETVAR Who \"Ann \"\"A\"\" Lee\"\r\nPRINT '$(Who)'",
     {},
     {},
     "PRINT 'Ann \"A\" Lee'\r\n"},
    {"ValueChangedPartWay",
     ":setvar v 1\nSELECT $(v);\n:setvar v 2\nSELECT $(v);\n",
     {},
     {},
     "SELECT 1;\r\nSELECT 2;\r\n"},
    {"ScriptWinsOverTheCommandLine",
     "SELECT $(a), $(b);\n:setvar a script\nSELECT $(a), $(b);\n",
     {},
     {{u"A", u"given"}, {u"b", u"value 2"}},
     "SELECT given, value 2;\r\nSELECT script, value 2;\r\n"},
    {"CommentsKeepTheirReferencesAndHideCommandLines",
     ":on error ignore\n-- $(x)\n/* $(x) /* nested\n:setvar x 1\n*/ still comment\n:connect "
     "there\n*/\nSELECT 1 -- :r x\n",
     {},
     {},
     "-- $(x)\r\n/* $(x) /* nested\r\n:setvar x 1\r\n*/ still comment\r\n:connect there\r\n*/\r\nSELECT 1 -- "
     ":r x\r\n"},
    {"CommandLinesInsideLiteralsAreText",
     ":setvar v 1\nSELECT 'a\n:setvar v 2\n', \"b\n!!dir\n\", [c\n:r x.sql\n]]], $(v);\n",
     {},
     {},
     "SELECT 'a\r\n:setvar v 2\r\n', \"b\r\n!!dir\r\n\", [c\r\n:r x.sql\r\n]]], 1;\r\n"},
    {"NotACommand",
     ":setvar v 1\n:setvariable\n:rx\n$(v) :r\n::r\n",
     {},
     {},
     ":setvariable\r\n:rx\r\n1 :r\r\n::r\r\n"},
    {"NotAReference",
     ":setvar v 1\nSELECT '$', '$(', '$()', '$(a b)', '$$(v)', $v;\n",
     {},
     {},
     "SELECT '$', '$(', '$()', '$(a b)', '$1', $v;\r\n"},
    {"NamesUpToTheLongestThatSqlcmdTakes",
     ":setvar " + std::string(128, 'n') + " 1\nSELECT $(" + std::string(128, 'N') + "), '$(" +
         std::string(129, 'n') + ")';\n",
     {},
     {},
     "SELECT 1, '$(" + std::string(129, 'n') + ")';\r\n"},
    {"IncludeRelativeNestedWithItsOwnEncoding",
     ":setvar t T1\nA $(t);\n:r .\\sub\\one.sql\nGO\nD;\n",
     {{u"C:\\x\\sub\\one.sql", "B1 $(t);\r\n:r ..\\two.sql\r\n:setvar t T2\r\nB2 $(t);"},
      {u"C:\\x\\two.sql", std::string("\xFF\xFE", 2) + std::string("C\0 \0$\0(\0t\0)\0;\0", 14)}},
     {},
     "A T1;\r\nB1 T1;\r\nC T1;\r\nB2 T2;\r\nGO\r\nD;\r\n"},
    {"IncludeQuotedWithBlanksAndAVariable",
     ":setvar dir sub\n:r \"$(dir)\\my file.sql\"\n:r $(dir)\\my file.sql\n",
     {{u"C:\\x\\sub\\my file.sql", "X;"}},
     {},
     "X;\r\nX;\r\n"},
    {"SameFileTwiceOneAfterTheOther",
     ":r b.sql\n:r B.SQL\n",
     {{u"C:\\x\\b.sql", "X;"}, {u"C:\\x\\B.SQL", "Y;"}},
     {},
     "X;\r\nY;\r\n"},
    {"ExitEndsTheText", "A;\n:setvar v 1\n  :EXIT\nB $(undefined);\n:connect x\n", {}, {}, "A;\r\n"},
    {"QuitEndsTheText", "A;\n:quit\nB;\n", {}, {}, "A;\r\n"},
    {"ExitInAnIncludedFileEndsAll",
     "A;\n:r b.sql\nC;\n",
     {{u"C:\\x\\b.sql", "B;\n:exit()\nX;\n"}},
     {},
     "A;\r\nB;\r\n"},
    {"UndefinedVariable",
     "A;\n:setvar a 1\n:setvar a\nSELECT '$(a)';\n",
     {},
     {},
     "",
     {"Line 4 of C:\\x\\main.sql", "$(a)", "not defined", "-v a=value"}},
    {"UndefinedVariableInAnIncludedFile",
     ":r b.sql\n",
     {{u"C:\\x\\b.sql", "A;\n\nB $(Nope);\n"}},
     {},
     "",
     {"Line 3 of C:\\x\\b.sql", "$(Nope)"}},
    {"MissingIncludedFile",
     "A;\n:r missing.sql\n",
     {},
     {},
     "",
     {"Line 2 of C:\\x\\main.sql", "C:\\x\\missing.sql", "could not be read"}},
    {"FileIncludingItself",
     "A;\n:r main.sql\n",
     {},
     {},
     "",
     {"Line 2 of C:\\x\\main.sql", "includes C:\\x\\main.sql", "itself"}},
    {"FilesIncludingEachOther",
     ":r b.sql\n",
     {{u"C:\\x\\b.sql", "B;\n:r .\\c.sql\n"}, {u"C:\\x\\c.sql", ":r ..\\X\\MAIN.sql\n"}},
     {},
     "",
     {"Line 1 of C:\\x\\c.sql", "includes C:\\X\\MAIN.sql", "itself"}},
    {"ShellCommand", "A;\n  !! del *.*\n", {}, {}, "", {"Line 2 of C:\\x\\main.sql", "shell command (!!)"}},
    {"ExitWithAQuery", "A;\n:exit(SELECT 1)\n", {}, {}, "", {"Line 2", ":exit with a query"}},
    {"SetvarWithoutAName", ":setvar\n", {}, {}, "", {"Line 1", ":setvar, which could not be understood"}},
    {"SetvarWithTwoWords",
     ":setvar a b c\n",
     {},
     {},
     "",
     {"Line 1", ":setvar, which could not be understood"}},
    {"OnErrorOfAnotherKind",
     ":on error retry\n",
     {},
     {},
     "",
     {"Line 1", ":on, which could not be understood"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SqlcmdTextTest, testing::ValuesIn(kSqlcmdCases), CaseName());

// Each parameter is a command name that the survey alone must refuse; CONNECT checks that the name
// is matched in any case.
class SqlcmdRefusedCommandTest : public testing::TestWithParam<const char*> {};

TEST_P(SqlcmdRefusedCommandTest, IsRefusedNamingItsLineAndItsName) {
    fakes::FakeFileSystem files(std::make_shared<fakes::Journal>());
    const std::string command = GetParam();
    files.AddFile(kMain, "A;\r\nB;\r\n\t:" + command + " something secret\r\n");
    SurveyedScript script = OpenScriptFile(kMain, files);
    try {
        // No text is read out: the refusal has to come from the survey, before anything runs.
        SurveySqlcmdScript(script, kMain, files, {});
        ADD_FAILURE() << "not refused";
    } catch (const SqlcmdRefusal& refusal) {
        EXPECT_EQ(ToUtf8(refusal.text),
                  "Line 3 of C:\\x\\main.sql holds the sqlcmd command :" + command +
                      ", which Run SQL Script does not carry out.\r\n\r\nThe script was not run.");
    }
}

// Each test is named after its command, so the parameters must be distinct valid names; connect
// and CONNECT differ by case.
INSTANTIATE_TEST_SUITE_P(Commands,
                         SqlcmdRefusedCommandTest,
                         testing::Values("connect",
                                         "out",
                                         "error",
                                         "perftrace",
                                         "serverlist",
                                         "xml",
                                         "listvar",
                                         "list",
                                         "reset",
                                         "ed",
                                         "help",
                                         "CONNECT"),
                         [](const testing::TestParamInfo<const char*>& param_info) {
                             return std::string(param_info.param);
                         });

TEST(SqlcmdIncludedFileTest, AFileThatCannotBeReadOnIsRefusedAtTheLineThatIncludesIt) {
    fakes::FakeFileSystem files(std::make_shared<fakes::Journal>());
    files.AddFile(kMain, "A;\r\n:r b.sql\r\nC;\r\n");
    files.AddFile(u"C:\\x\\b.sql", "B;\r\n" + std::string(100, 'b'));
    // Its first read, for its encoding and size, goes well; the next fails part way.
    files.FailReadsPast(u"C:\\x\\b.sql", 50, 0x80070037, u"The network resource is no longer available.", 1);
    // With 16-byte reads the 104-byte b.sql takes seven reads, so the failure past byte 50 comes
    // after earlier reads of it have gone well.
    SurveyedScript script = OpenScriptFile(kMain, files, 16);
    try {
        SurveySqlcmdScript(script, kMain, files, {}, 16);
        ADD_FAILURE() << "not refused";
    } catch (const SqlcmdRefusal& refusal) {
        EXPECT_EQ(refusal.text,
                  u"Line 2 of C:\\x\\main.sql includes C:\\x\\b.sql, which could not be read:\r\n"
                  u"The network resource is no longer available.\r\n\r\nThe script was not run.");
    }
}

// A text for the finder and whether it holds at least one command line outside comments and
// literals.
struct FinderCase {
    const char* name;
    TextView text;
    bool found;
};

void PrintTo(const FinderCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class SqlcmdLineFinderTest : public testing::TestWithParam<FinderCase> {};

TEST_P(SqlcmdLineFinderTest, FindsCommandLinesOfCodeAndHandsTheTextOnUnchanged) {
    for (const std::size_t part : {1, 2, 3, 1000}) {
        TextInParts parts(GetParam().text, part);
        SqlcmdLineFinder finder(parts);
        TextBuffer read;
        while (finder.ReadMore(read)) {
        }
        // The finder only watches: what it passes on must equal the input exactly.
        EXPECT_EQ(read.view(), GetParam().text);
        // found is checked after the last read, so a command on the final line, as in
        // AfterBlanksOnTheLastLine, still counts.
        EXPECT_EQ(finder.found(), GetParam().found) << "read " << part << " at a time";
    }
}

// Command lines are paired with look-alikes: commands hidden in comments, literals or bracketed
// names, commands not at a line's start, and names that are no command, such as :setvariable, :rx,
// a lone : or a lone !.
const FinderCase kFinderCases[] = {
    {"None", u"SELECT '$(x)';\r\nGO\r\n", false},
    {"OnTheFirstLine", u":setvar x 1\r\n", true},
    {"AfterBlanksOnTheLastLine", u"A;\r\n \t:R file.sql\r\n", true},
    {"ShellCommand", u"A;\r\n!!dir\r\n", true},
    {"InALineComment", u"-- :setvar x 1\r\nA;\r\n", false},
    {"InABlockComment", u"/*\r\n:setvar x 1\r\n*/\r\n", false},
    {"AfterABlockComment", u"/*\r\n/* */*/\r\n:on error exit\r\n", true},
    {"InALiteral", u"SELECT 'a\r\n:setvar x 1\r\n'\r\n", false},
    {"AfterALiteralWithADoubledQuote", u"SELECT 'a''\r\n'\r\n:r x\r\n", true},
    {"InABracketedName", u"SELECT [a]]\r\n:r x\r\n]\r\n", false},
    {"NotAtTheLineStart", u"SELECT 1 :setvar x 1\r\n", false},
    {"NotACommandName", u":setvariable\r\n:rx\r\n:\r\n!\r\n", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SqlcmdLineFinderTest, testing::ValuesIn(kFinderCases), CaseName());

}  // namespace
}  // namespace rss
