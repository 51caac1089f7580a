// A script of a few megabytes whose statements stand between long comments, as a much annotated or a
// generated script has them: the program reads it a part at a time, and what reaches the host, what
// the log holds and what the user is told are what the cut of the whole text gives.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/journal.h"
#include "common/text.h"
#include "script/read_script_file.h"
#include "script/statement_cutter.h"
#include "script_session_test.h"
#include "windows/file_system.h"
#include "windows/wide_text.h"

namespace e2e {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// "--" comment lines of at least `bytes` in all. Each holds a ";" and an apostrophe, which neither cut
// nor open a literal there, and characters of two and three bytes in UTF-8 (é, –, €), so that reads of
// the file in parts split some of them.
std::string LineComments(std::size_t bytes) {
    std::string lines;
    for (int n = 1; lines.size() < bytes; ++n) {
        lines += "-- shelf " + std::to_string(n) +
                 ": counted; caf\xC3\xA9 aisle \xE2\x80\x93 it's \xE2\x82\xAC" + std::to_string(n % 97) +
                 " a box, see the sheet \xE2\x80\x93 r\xC3\xA9sum\xC3\xA9 later\r\n";
    }
    return lines;
}

// A /* */ comment of at least `bytes`, its lines ended by LF alone as an editor on Linux leaves them;
// "--", ";" and apostrophes inside it are comment too.
std::string BlockComment(std::size_t bytes) {
    std::string comment = "/* Notes from the count\n";
    for (int n = 1; comment.size() < bytes; ++n) {
        comment += " * " + std::to_string(n) +
                   " -- bin checked; the clerk's tally \xE2\x80\x93 na\xC3\xAFve count \xE2\x82\xAC\n";
    }
    return comment + " */";
}

// A piece that the program executes, as the journal of the host's stand-in quotes its call.
std::wstring ExecuteLine(const std::wstring& piece, const std::wstring& outcome) {
    return L"host Connection#1 Execute method|get(BSTR&:" + standin::QuoteText(piece) + L") -> " + outcome;
}

// A little of a long text around `at`, for a message.
std::string Around(const std::wstring& text, std::size_t at) {
    return Printable(standin::QuoteText(text.substr(at > 60 ? at - 60 : 0, 160)));
}

// Where two long texts part, with a little of each from there: gtest would print megabytes whole.
testing::AssertionResult SameText(const std::wstring& seen, const std::wstring& expected) {
    if (seen == expected) {
        return testing::AssertionSuccess();
    }
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(seen.begin(), seen.end(), expected.begin(), expected.end()).first - seen.begin());
    return testing::AssertionFailure()
           << "the texts (" << seen.size() << " and " << expected.size() << " characters) part at character "
           << at << "\n  seen:     " << Around(seen, at) << "\n  expected: " << Around(expected, at);
}

testing::AssertionResult SameLines(const std::vector<std::wstring>& seen,
                                   const std::vector<std::wstring>& expected) {
    for (std::size_t i = 0; i < std::max(seen.size(), expected.size()); ++i) {
        const std::wstring none = L"<no line>";
        const testing::AssertionResult same =
            SameText(i < seen.size() ? seen[i] : none, i < expected.size() ? expected[i] : none);
        if (!same) {
            return testing::AssertionFailure() << "line " << i + 1 << " of " << seen.size() << " ("
                                               << expected.size() << " expected): " << same.message();
        }
    }
    return testing::AssertionSuccess();
}

class LargeScriptTest : public ScriptSessionTest {
protected:
    void SetUp() override {
        ScriptSessionTest::SetUp();
        MakeCompany();
        script_ = standin::test::WorldFolder() + L"\\" + name_ + L"\\annotated.sql";
        log_ = script_.substr(0, script_.size() - 4) + L".log";
        ::DeleteFileW(log_.c_str());
    }

    void TearDown() override {
        ::DeleteFileW(script_.c_str());
        ::DeleteFileW(log_.c_str());
        ScriptSessionTest::TearDown();
    }

    // The pieces of the script file's whole text, as the cutter gives them when it holds all of it.
    std::vector<std::wstring> PiecesOfTheWholeText() const {
        rss::win::FileSystem files;
        const rss::Text text = rss::ReadScriptFile(rss::win::FromWide(script_), files);
        std::vector<std::wstring> pieces;
        for (const rss::Piece& piece : rss::SplitStatements(text)) {
            pieces.push_back(rss::win::ToWide(piece.text));
        }
        return pieces;
    }

    std::wstring script_;
    std::wstring log_;
};

TEST_F(LargeScriptTest, PiecesBetweenLongCommentsReachTheHostAsTheWholeTextIsCut) {
    // The third piece fails, a megabyte of comments and all.
    const std::string failing = "\r\n" + LineComments(kMiB) + "DELETE FROM Nowhere WHERE Id = 3";
    WriteBytes(script_,
               "-- Spring stock count\r\n" + LineComments(kMiB + kMiB / 4) +
                   "UPDATE Item SET Quantity = Quantity + 7 WHERE ItemCode = 'A100';\r\n" +
                   BlockComment(kMiB + kMiB / 3) +
                   "\r\nINSERT INTO Customer VALUES ('C020', 'Semi; Colon Stores', 'Whitby');" + failing +
                   ";\r\n" + LineComments(kMiB) +
                   "UPDATE Item SET Price = 8.75 WHERE ItemCode = 'A200';\r\n-- end of the count\r\n");
    const std::vector<std::wstring> pieces = PiecesOfTheWholeText();
    ASSERT_EQ(pieces.size(), 5u) << "four statements and the comment after the last";
    constexpr std::size_t kFailing = 2;
    OpenMainWindow();

    Browse(script_);
    const MessageBoxContent box = Run();

    EXPECT_EQ(box.text, LogWrittenText(log_));
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(box.icon, BoxIcon::kInformation);
    // For each piece the DAL and its Connection are read, and the piece executed on that.
    std::vector<std::wstring> journal = OpenedJournal();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i == 0) {
            journal.insert(journal.end(),
                           {L"host DAL#1 created", L"host Company#1 DAL method|get() -> DISPATCH:DAL#1",
                            L"host Connection#1 created",
                            L"host DAL#1 Connection method|get() -> DISPATCH:Connection#1"});
        } else {
            journal.insert(journal.end(), {L"host Company#1 DAL method|get() -> DISPATCH:DAL#1",
                                           L"host DAL#1 Connection method|get() -> DISPATCH:Connection#1"});
        }
        journal.push_back(ExecuteLine(pieces[i], i == kFailing
                                                     ? L"failed 0x80004005 \"[SQLite]no such table: "
                                                       L"Nowhere (1)\""
                                                     : L"ok"));
    }
    EXPECT_TRUE(SameLines(Journal(), journal));
    const std::string log =
        "SQL Statement:" + failing + "\r\nError:[SQLite]no such table: Nowhere (1)" + kSeparator + "\r\n\r\n";
    const std::optional<std::string> written = ReadBytes(log_);
    ASSERT_TRUE(written.has_value()) << "no log";
    EXPECT_TRUE(SameText(standin::FromUtf8(*written).value_or(L"<not UTF-8>"), *standin::FromUtf8(log)));
    EXPECT_EQ(Query(L"SELECT Quantity FROM Item WHERE ItemCode = 'A100'"), L"57");
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A200'"), L"8.75");
    EXPECT_EQ(Query(L"SELECT Name || ', ' || City FROM Customer WHERE CustomerCode = 'C020'"),
              L"Semi; Colon Stores, Whitby");
    EXPECT_EQ(Query(L"SELECT COUNT(*) FROM Customer"), L"2");

    Close();
}

}  // namespace
}  // namespace e2e
