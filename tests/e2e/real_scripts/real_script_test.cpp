// Real scripts that others wrote, for SQLite and for SQL Server's tools, run through the program as a
// user runs them. tests/e2e/real_scripts/run runs these tests with the scripts' folder in RSS_REAL_SQL and a
// folder in RSS_REAL_SCRIPT_OUT where the SQLite cases leave their company's database from before and
// after the run; it then compares each with what the sqlite3 shell makes of the same file.
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "script/read_script_file.h"
#include "script/sql_lexer.h"
#include "script_session_test.h"
#include "windows/file_system.h"
#include "windows/wide_text.h"

namespace e2e {
namespace {

constexpr auto kLongRun = std::chrono::minutes(5);

std::optional<std::wstring> Environment(const wchar_t* name) {
    wchar_t value[4096];
    const DWORD length = ::GetEnvironmentVariableW(name, value, static_cast<DWORD>(std::size(value)));
    if (length == 0 || length >= std::size(value)) {
        return std::nullopt;
    }
    return std::wstring(value, length);
}

bool CopyBytes(const std::wstring& from, const std::wstring& to) {
    return ::CopyFileW(from.c_str(), to.c_str(), FALSE) != 0;
}

class RealScriptTest : public ScriptSessionTest {
protected:
    void SetUp() override {
        ScriptSessionTest::SetUp();
        const std::optional<std::wstring> folder = Environment(L"RSS_REAL_SQL");
        if (!folder) {
            GTEST_SKIP() << "RSS_REAL_SQL names no folder of real scripts";
        }
        real_sql_ = *folder;
    }

    // The script copied beside the company, so that its log lands there and not beside the original.
    std::wstring CopyIn(const std::wstring& relative_path) {
        const std::wstring copy = standin::test::WorldFolder() + L"\\" + name_ + L"\\" +
                                  relative_path.substr(relative_path.find_last_of(L'\\') + 1);
        EXPECT_TRUE(CopyBytes(real_sql_ + L"\\" + relative_path, copy))
            << "cannot copy " << Printable(relative_path);
        return copy;
    }

    static std::wstring LogOf(const std::wstring& script) {
        return script.substr(0, script.size() - 4) + L".log";
    }

    std::wstring real_sql_;
};

// SQLite scripts run cleanly, and leave the database the sqlite3 shell leaves.
class SqliteScriptTest : public RealScriptTest, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(SqliteScriptTest, RunsWithoutAFailure) {
    const std::optional<std::wstring> out = Environment(L"RSS_REAL_SCRIPT_OUT");
    ASSERT_TRUE(out.has_value()) << "RSS_REAL_SCRIPT_OUT names no folder";
    standin::test::CompanySetup setup;
    setup.sample_tables = false;
    MakeCompany(setup);
    const std::wstring saved = *out + L"\\" + GetParam();
    ASSERT_TRUE(CopyBytes(company_.database_file, saved + L".before.db"));
    const std::wstring script = CopyIn(std::wstring(L"sqlite\\") + GetParam());
    OpenMainWindow();

    Browse(script);
    const MessageBoxContent box = Run(kLongRun);

    EXPECT_EQ(box.text, L"Operation completed");
    EXPECT_FALSE(ReadBytes(LogOf(script)).has_value())
        << ReadBytes(LogOf(script)).value_or("").substr(0, 2000);
    Close();
    EXPECT_TRUE(CopyBytes(company_.database_file, saved + L".after.db"));
}

INSTANTIATE_TEST_SUITE_P(Files,
                         SqliteScriptTest,
                         testing::Values(L"Chinook_Sqlite.sql",
                                         L"northwind_create.sql",
                                         L"sqlite-sakila-schema.sql"),
                         [](const testing::TestParamInfo<const wchar_t*>& param_info) {
                             std::string name = standin::ToUtf8(param_info.param);
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The text of a journal's Execute line: the quoted argument, unescaped.
std::wstring ExecutedText(const std::wstring& line) {
    const std::wstring opening = L"(BSTR&:\"";
    std::size_t i = line.find(opening, line.find(L" Execute "));
    std::wstring text;
    if (i == std::wstring::npos) {
        ADD_FAILURE() << "not an Execute line: " << Printable(line);
        return text;
    }
    for (i += opening.size(); i < line.size() && line[i] != L'"'; ++i) {
        if (line[i] != L'\\' || i + 1 == line.size()) {
            text += line[i];
            continue;
        }
        switch (const wchar_t escaped = line[++i]) {
            case L'r':
                text += L'\r';
                break;
            case L'n':
                text += L'\n';
                break;
            case L't':
                text += L'\t';
                break;
            case L'x':
                text += static_cast<wchar_t>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
                break;
            default:
                text += escaped;
                break;
        }
    }
    return text;
}

// The words of code in a piece, upper-cased: no literal, quoted name or comment.
std::vector<std::wstring> CodeWords(const std::wstring& piece) {
    const rss::Text text = rss::win::FromWide(piece);
    std::vector<std::wstring> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t past = rss::sql::SkipLiteralOrComment(text, i);
        if (past != i) {
            i = past;
        } else if (rss::sql::IsWordCharacter(text[i]) && (i == 0 || text[i - 1] != u'.')) {
            const std::size_t end = rss::sql::WordEnd(text, i);
            std::wstring word(piece, i, end - i);
            for (wchar_t& c : word) {
                c = static_cast<wchar_t>(std::towupper(c));
            }
            words.push_back(word);
            i = end;
        } else {
            i = rss::sql::IsWordCharacter(text[i]) ? rss::sql::WordEnd(text, i) : i + 1;
        }
    }
    return words;
}

// How SQL Server's tools see a line: GO alone, with blanks, a count and a comment.
bool IsGoLine(std::wstring line) {
    while (!line.empty() && (line.back() == L' ' || line.back() == L'\t')) {
        line.pop_back();
    }
    const std::size_t comment = line.find(L"--");
    line = line.substr(0, comment);
    std::size_t i = line.find_first_not_of(L" \t");
    if (i == std::wstring::npos || line.size() < i + 2 || std::towupper(line[i]) != L'G' ||
        std::towupper(line[i + 1]) != L'O') {
        return false;
    }
    return line.find_first_not_of(L" \t0123456789", i + 2) == std::wstring::npos;
}

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == L'\r' || text[i] == L'\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// Blocks that open in a piece close in it: BEGIN (but for the statements BEGIN TRAN, TRANSACTION,
// DISTRIBUTED, DIALOG and CONVERSATION) and CASE, each against an END (but for END CONVERSATION).
bool BlocksAreWhole(const std::vector<std::wstring>& words) {
    int depth = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::wstring next = w + 1 < words.size() ? words[w + 1] : L"";
        if (words[w] == L"BEGIN" && next != L"TRAN" && next != L"TRANSACTION" && next != L"DISTRIBUTED" &&
            next != L"DIALOG" && next != L"CONVERSATION") {
            ++depth;
        } else if (words[w] == L"CASE") {
            ++depth;
        } else if (words[w] == L"END" && next != L"CONVERSATION" && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

bool OpensRoutine(const std::vector<std::wstring>& words) {
    std::size_t w = 0;
    if (words.size() > 2 && words[0] == L"CREATE" && words[1] == L"OR" && words[2] == L"ALTER") {
        w = 3;
    } else if (!words.empty() && (words[0] == L"CREATE" || words[0] == L"ALTER")) {
        w = 1;
    } else {
        return false;
    }
    return w < words.size() && (words[w] == L"PROCEDURE" || words[w] == L"PROC" || words[w] == L"FUNCTION" ||
                                words[w] == L"TRIGGER");
}

struct ScriptCase {
    const char* name;
    const wchar_t* path;
    // The routines the script creates, each a piece of its own.
    std::size_t routines;
    // How many pieces reach the host: pieces that need each other (a variable declared in one and
    // used in another, a GOTO and its label) arrive as one.
    std::size_t pieces;
};

void PrintTo(const ScriptCase& script_case, std::ostream* out) {
    *out << script_case.name;
}

// Scripts that the stand-in's SQLite cannot run as a whole: what reaches the host is checked piece by
// piece against the script's text.
class PieceByPieceTest : public RealScriptTest, public testing::WithParamInterface<ScriptCase> {};

// Every Execute of the journal, in order, takes up `text` where the one before left it, after the ";"
// or the GO line that ended that one: each piece whole, with its blocks and routines, and nothing lost.
void ExpectPiecesOf(const std::wstring& text,
                    const std::vector<std::wstring>& executes,
                    std::size_t expected_routines) {
    std::size_t position = 0;
    std::size_t routines = 0;
    for (const std::wstring& line : executes) {
        const std::wstring piece = ExecutedText(line);
        ASSERT_EQ(text.compare(position, piece.size(), piece), 0)
            << "the piece at " << position
            << " is not the script's text there: " << Printable(piece.substr(0, 400));
        position += piece.size();
        for (const std::wstring& piece_line : Lines(piece)) {
            EXPECT_FALSE(IsGoLine(piece_line))
                << "a piece holds a GO line: " << Printable(piece.substr(0, 400));
        }
        const std::vector<std::wstring> words = CodeWords(piece);
        EXPECT_TRUE(BlocksAreWhole(words)) << "a block is cut: " << Printable(piece.substr(0, 400));
        // What ended the piece: a ";", a GO line, or the end of the script.
        const std::size_t line_end = text.find_first_of(L"\r\n", position);
        const bool go_line = IsGoLine(text.substr(position, line_end - position)) &&
                             (position == 0 || text[position - 1] == L'\n' || text[position - 1] == L'\r');
        if (OpensRoutine(words)) {
            ++routines;
            EXPECT_TRUE(go_line || position == text.size())
                << "a routine's body is cut: " << Printable(piece.substr(0, 400));
        }
        if (go_line) {
            position = line_end;
        } else if (position < text.size()) {
            ASSERT_EQ(text[position], L';')
                << "text lost after the piece " << Printable(piece.substr(0, 400));
            ++position;
        }
    }
    EXPECT_EQ(position, text.size()) << "the end of the script never reached the host";
    EXPECT_EQ(routines, expected_routines);
}

TEST_P(PieceByPieceTest, EveryPieceIsWholeAndNothingIsLost) {
    MakeCompany();
    const std::wstring script = CopyIn(GetParam().path);
    rss::win::FileSystem files;
    const std::wstring text = rss::win::ToWide(rss::ReadScriptFile(rss::win::FromWide(script), files));
    OpenMainWindow();

    Browse(script);
    const MessageBoxContent box = Run(kLongRun);
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    Close();

    const std::vector<std::wstring> executed = JournalLinesWith(L" Connection#1 Execute ");
    EXPECT_EQ(executed.size(), GetParam().pieces);
    ExpectPiecesOf(text, executed, GetParam().routines);
}

INSTANTIATE_TEST_SUITE_P(
    Files,
    PieceByPieceTest,
    testing::Values(ScriptCase{"NorthwindInstall", L"tsql\\instnwnd.sql", 7, 404},
                    ScriptCase{"VehicleLocation", L"tsql\\VehicleLocation.sql", 3, 19},
                    ScriptCase{"DatabaseMailTemplate", L"tsql\\Simple Database Mail Configuration.sql", 0, 2},
                    ScriptCase{"NestedComments", L"pgsql\\comments.sql", 0, 7}),
    [](const testing::TestParamInfo<ScriptCase>& param_info) { return std::string(param_info.param.name); });

std::wstring TextOf(const std::wstring& path) {
    rss::win::FileSystem files;
    return rss::win::ToWide(rss::ReadScriptFile(rss::win::FromWide(path), files));
}

using Variables = std::vector<std::pair<std::wstring, std::wstring>>;

// A script's text as sqlcmd sends it, told here line by line from what the script holds: its
// :setvar and :on error lines left out, each ":r .\\file" line replaced by that file's text, and the
// variables given replaced.
std::wstring AsSqlcmdSendsIt(const std::wstring& script, const Variables& variables) {
    const std::wstring folder = script.substr(0, script.find_last_of(L'\\') + 1);
    const std::wstring text = TextOf(script);
    std::wstring sent;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(L'\n', start), text.size() - 1) + 1;
        std::wstring line = text.substr(start, end - start);
        start = end;
        if (line.starts_with(L":setvar ") || line.starts_with(L":on error ")) {
            continue;
        }
        if (line.starts_with(L":r .\\")) {
            sent += TextOf(folder + line.substr(5, line.find_last_not_of(L"\r\n") - 4));
            continue;
        }
        for (const auto& [name, value] : variables) {
            const std::wstring use = L"$(" + name + L")";
            for (std::size_t at = line.find(use); at != std::wstring::npos; at = line.find(use, at)) {
                line.replace(at, use.size(), value);
                at += value.size();
            }
        }
        sent += line;
    }
    return sent;
}

// A maintenance script in sqlcmd mode: its own :setvar lines give every variable, used in literals
// and bracketed names; variables and a GOTO hold most of its second batch together.
TEST_F(RealScriptTest, SqlcmdMaintenanceScriptReachesTheHostAsSqlcmdSendsIt) {
    MakeCompany();
    const std::wstring script = CopyIn(L"tsql\\Rotate_Backup_Certificate.sql");
    OpenMainWindow();

    Browse(script);
    const MessageBoxContent box = Run(kLongRun);
    Close();

    EXPECT_EQ(box.text, LogWrittenText(LogOf(script)));
    const std::vector<std::wstring> executes = JournalLinesWith(L" Connection#1 Execute ");
    // USE; SET; every statement from the DECLAREs to the label "Quit:", joined; the line break after
    // the last GO line.
    EXPECT_EQ(executes.size(), 4u);
    ExpectPiecesOf(
        AsSqlcmdSendsIt(script, {{L"CertificateName", L"AutoBackups_Certificate"},
                                 {L"CertificateDescription", L"Automatic Backups Certificate"},
                                 {L"NewExpiryDate", L"20991231"},
                                 {L"MasterKeyPassword", L"database_master_key_password_here"},
                                 {L"CertificateBackupPassword", L"backup_certificate_password_here"},
                                 {L"BackupFolderPath", L"c:\\backup_encryption\\"}}),
        executes, 0);
}

// The installer in sqlcmd mode, with the two large scripts it includes beside it.
class HumanEventsInstallerTest : public RealScriptTest {
protected:
    void SetUp() override {
        RealScriptTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        MakeCompany();
        installer_ = CopyIn(L"tsql\\human-events\\install-human-events.sql");
        CopyIn(L"tsql\\human-events\\sp_HumanEvents.sql");
        CopyIn(L"tsql\\human-events\\sp_HumanEventsBlockViewer.sql");
    }

    std::wstring InstallerAsSqlcmdSendsIt(const std::wstring& target_db) const {
        return AsSqlcmdSendsIt(installer_, {{L"SqlCmdEnabled", L"True"}, {L"TargetDB", target_db}});
    }

    std::wstring installer_;
};

TEST_F(HumanEventsInstallerTest, WithTheTargetOnTheCommandLineItStopsAtTheFirstFailureAsItAsks) {
    // The stand-in's database is SQLite: the installer's first piece fails, and :on error exit ends the
    // run there.
    Start(L"\"" + installer_ + L"\" -v TargetDB = \"Stock Books\"").MainWindow();
    const MessageBoxContent box = Run(kLongRun);
    Close();

    EXPECT_EQ(box.text,
              L"The script was stopped after statement 1, which failed: the script says :on error "
              L"exit.\r\n" +
                  LogWrittenText(LogOf(installer_)));
    const std::vector<std::wstring> executes = JournalLinesWith(L" Connection#1 Execute ");
    ASSERT_EQ(executes.size(), 1u);
    const std::wstring piece = ExecutedText(executes[0]);
    const std::wstring sent = InstallerAsSqlcmdSendsIt(L"Stock Books");
    // The first piece, joined with those that need it, as sqlcmd's text has it.
    EXPECT_TRUE(!piece.empty() && sent.starts_with(piece)) << Printable(piece);
    EXPECT_TRUE(ReadBytes(LogOf(installer_))
                    .value_or("")
                    .ends_with("The script was stopped after statement 1, which failed: the script says :on "
                               "error exit.\r\n"));
}

TEST_F(HumanEventsInstallerTest, EveryPieceReachesTheHostAsSqlcmdSendsIt) {
    // Without its :on error exit, so that every piece reaches the stand-in, which fails them all.
    std::string bytes = ReadBytes(installer_).value_or("");
    const std::size_t on_error = bytes.find(":on error exit\n");
    ASSERT_NE(on_error, std::string::npos);
    bytes.erase(on_error, 15);
    // The copy keeps the original's read-only attribute.
    ::SetFileAttributesW(installer_.c_str(), FILE_ATTRIBUTE_NORMAL);
    WriteBytes(installer_, bytes);
    Start(L"\"" + installer_ + L"\" -v TargetDB=Books").MainWindow();
    const MessageBoxContent box = Run(kLongRun);
    Close();

    EXPECT_EQ(box.text, LogWrittenText(LogOf(installer_)));
    ExpectPiecesOf(InstallerAsSqlcmdSendsIt(L"Books"), JournalLinesWith(L" Connection#1 Execute "), 2);
}

TEST_F(HumanEventsInstallerTest, WithoutTheTargetItIsRefusedAndNothingRuns) {
    OpenMainWindow();
    Browse(installer_);
    const MessageBoxContent box = Run(kLongRun);
    Close();

    EXPECT_EQ(box.text,
              L"Line 25 of " + installer_ +
                  L" uses $(TargetDB), which is not defined: give it a value with :setvar in the "
                  L"script, or on the command line with -v TargetDB=value.\r\n\r\nThe script was not run.");
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(JournalLinesWith(L" Execute ").empty()) << "something was executed";
    EXPECT_FALSE(ReadBytes(LogOf(installer_)).has_value());
}

}  // namespace
}  // namespace e2e
