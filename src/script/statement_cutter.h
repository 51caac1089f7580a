#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "automation/text.h"
#include "script/go_lines.h"
#include "script/script_text_source.h"
#include "script/sql_lexer.h"
#include "script/text_window.h"

namespace rss {

// One piece of the script, to be executed as it stands.
struct Piece {
    TextView text;
    // What ended the piece in the script: the ";", or the GO line (without its line break); empty
    // for the last piece. Both belong to no piece, but for the ";" that ends a MERGE statement, which
    // SQL Server requires: that one is the piece's last character, and the separator is empty.
    TextView separator;
};

// How a cutter is used: for a run, or to survey the script before it (each batch once, no piece
// joined, telling which piece begins a routine and which ends a batch).
enum class CutPass { kRun, kSurvey };

// Cuts a script written for SQL Server's tools or for SQLite into the pieces that are executed one by
// one, in order, each unchanged:
// - a ";" cuts, unless it stands inside a literal ('...', N'...', "..."), a bracketed name, a comment
//   (-- or nested /* */), a block (BEGIN ... END, BEGIN TRY/CATCH ... END TRY/CATCH, CASE ... END,
//   nested) or a routine (CREATE or ALTER PROCEDURE, FUNCTION, TRIGGER) whose body runs on, or ELSE
//   follows it in a piece that holds an IF (IF ... PRINT 'a'; ELSE PRINT 'b');
// - a GO line ends the piece before it and every open block; "GO n" runs the batch before it, all of
//   its pieces since the previous GO line, n times.
// A routine's body runs to the end of its batch in a script with GO lines; in a script without, a
// T-SQL routine (with AS) whose body is not one BEGIN ... END block runs to the end of the text.
// BEGIN opens a block only when a statement follows it: BEGIN TRAN, BEGIN DIALOG, SQLite's BEGIN
// IMMEDIATE and a column named begin are statements or names. BEGIN followed by ";" opens a block in a
// script with GO lines, and elsewhere after other code of its statement (IF ... BEGIN;); a BEGIN; that
// begins its statement in a script without GO lines is SQLite's transaction. END closes the innermost
// block, but not as END CONVERSATION, nor in a generated column (GENERATED ALWAYS AS ROW END, and
// TRANSACTION_ID or SEQUENCE_NUMBER for ROW), nor outside any block (SQLite's END is its COMMIT).
// Keywords count only in code, as whole words, and not after a "." (t.end).
// Anything left open (a literal, a comment, a block) runs to the end of the text, or of its batch.
// Pieces that need each other (a variable declared in one and used in another, a GOTO and its label,
// a RETURN and the rest of its batch; see FindJoinedPieces) are sent as one, with the ";" between them.
//
// The empty text gives no piece; a text without GO lines, blocks, routines and joined pieces is cut at
// every ";" outside literals and comments that does not end an IF's statement before its ELSE, n of
// them giving n + 1 pieces.
// Pieces are handed out one at a time so that a large script needs no list of them.
//
// The text is given whole, or read from a source as the cut goes. Read so, it is held from the piece
// under way on (a batch that "GO n" runs again, from its start), with as much after it as deciding
// where the piece ends needs; what the cut must know of the rest, it is told.
class StatementCutter {
public:
    explicit StatementCutter(TextView text);
    StatementCutter(TextView text, ScriptGoLines go_lines, CutPass pass);
    StatementCutter(ScriptTextSource& source, ScriptGoLines go_lines, CutPass pass = CutPass::kRun);

    // The next piece to execute; nothing after the last. Its text stays as it is until the next call.
    // Raises what the source raises.
    std::optional<Piece> Next();
    // Where a piece just handed out begins in the whole text.
    std::uint64_t PositionOf(const Piece& piece) const;
    // Whether the piece just handed out begins a routine, and whether a GO line ended it.
    bool PieceBeginsRoutine() const { return routine_; }
    bool PieceEndedBatch() const { return ended_batch_; }

private:
    struct Scan;

    void JoinFrom(std::uint64_t start);
    void ForgetPiecesDone();
    std::optional<Piece> Cut(Scan& scan);
    bool BatchMayRepeat() const;
    std::size_t CodeFrom(std::size_t i) const;
    TextView WordFrom(std::size_t i) const;
    std::size_t Past(std::size_t i) const;
    std::optional<sql::GoLine> GoLineAt(std::size_t line_start) const;
    Piece EndPiece(std::size_t end, std::size_t separator_end);
    Piece EndBatch(std::size_t line_start, std::size_t go_end, std::uint32_t count);
    std::optional<Piece> OnSemicolon(Scan& scan);
    std::optional<Piece> OnWord(Scan& scan, std::size_t word_start);
    std::size_t FirstCode(Scan& scan) const;
    std::optional<std::pair<std::size_t, sql::GoLine>> FindGoLine(std::size_t i) const;
    std::optional<Piece> ScanRoutine(std::size_t kind_end);
    bool BodyIsOneBlock(std::size_t kind_end) const;
    Piece RestOfText();
    bool OpensBlock(Scan& scan, std::size_t word_start);
    bool ClosesBlock(const Scan& scan) const;
    std::size_t PastGeneratedColumn(std::size_t word_end) const;
    bool IsMerge(Scan& scan) const;
    TextView StatementAfterCommonTables(std::size_t i, std::size_t end) const;
    std::size_t RoutineKindEnd(std::size_t word_start, std::size_t word_end) const;

    TextWindow window_;
    // What the window holds now.
    TextView text_;
    std::size_t start_ = 0;
    bool done_ = false;
    bool has_go_lines_;
    // The batches that run again.
    std::vector<std::uint64_t> repeated_batches_;
    std::vector<JoinedPieces> joined_;
    // Where the piece under way may be cut no sooner than, in the whole text: the end of the last
    // piece joined to it.
    std::uint64_t joined_to_ = 0;
    // A survey's cut: each batch once.
    bool survey_;
    bool routine_ = false;
    bool ended_batch_ = false;
    // Where the current batch began in the whole text, and how many more times it runs after this
    // pass.
    std::uint64_t batch_start_ = 0;
    std::uint32_t repeats_left_ = 0;
    bool repeating_ = false;
};

// Every piece in the order of execution, a batch repeated by "GO n" included.
std::vector<Piece> SplitStatements(TextView text);

}  // namespace rss
