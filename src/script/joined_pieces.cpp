/*
 * Cuts a script in a survey pass and feeds each piece's facts to BatchJoins, which records, batch
 * by batch, the spans of pieces that must be sent together. A variable use is joined back to its
 * latest declaration, a GOTO to its label in either order, and a batch-ending RETURN or THROW to
 * the batch's end. Overlapping spans merge as they are added. EndBatch flushes the spans and
 * clears the per-batch maps, so no name joins pieces of two batches.
 */
#include "script/joined_pieces.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/piece_facts.h"
#include "script/statement_cutter.h"

namespace rss {

namespace {

// The pieces of one batch at a time, in order, and the spans of them that need each other.
class BatchJoins {
public:
    void Add(const PieceFacts& facts, bool routine, std::uint64_t start, std::uint64_t end) {
        // Every piece takes an index, routines included, so indexes stay in step with the cutter.
        // declares_ also counts a routine's DECLARE, because it is set before the routine is
        // skipped.
        const std::size_t index = count_++;
        declares_ = declares_ || !facts.declared.empty();
        if (routine) {
            return;
        }
        const Place here{index, start};
        for (const Text& name : facts.used) {
            const auto declared = declared_.find(name);
            // A piece that declares the name again does not join the earlier declaration; every
            // variable it declares also appears in its used list.
            if (declared != declared_.end() &&
                std::find(facts.declared.begin(), facts.declared.end(), name) == facts.declared.end()) {
                Join(declared->second, index, end);
            }
        }
        for (const Text& name : facts.declared) {
            // The latest declaration replaces an earlier one, so a later use joins back only to
            // it.
            declared_.insert_or_assign(name, here);
        }
        for (const Text& label : facts.gotos) {
            if (const auto found = labels_.find(label); found != labels_.end()) {
                Join(found->second, index, end);
            } else {
                // The label has not been seen yet, so the first GOTO naming it is remembered; the
                // label's piece will join back to that GOTO.
                gotos_.try_emplace(label, here);
            }
        }
        for (const Text& label : facts.labels) {
            // try_emplace keeps the first piece holding a label, so every later GOTO to it joins
            // back to that piece.
            labels_.try_emplace(label, here);
            if (const auto found = gotos_.find(label); found != gotos_.end()) {
                Join(found->second, index, end);
                gotos_.erase(found);
            }
        }
        // Only the first batch-ending piece is kept; the span from it runs to the end of the
        // batch.
        if (facts.ends_batch && !ends_batch_) {
            ends_batch_ = here;
        }
    }

    void EndBatch() {
        // Example: in pieces 0 to 4 with a RETURN in piece 2, pieces 2 to 4 are joined, and the
        // span ends at kToTheEndOfTheBatch. When that piece is the last one, nothing is joined.
        if (ends_batch_ && count_ > 0) {
            Join(*ends_batch_, count_ - 1, JoinedPieces::kToTheEndOfTheBatch);
        }
        for (const Span& span : spans_) {
            joined_.push_back({span.from, span.to});
        }
        spans_.clear();
        declared_.clear();
        labels_.clear();
        gotos_.clear();
        ends_batch_.reset();
        count_ = 0;
    }

    bool declares() const { return declares_; }
    std::vector<JoinedPieces> TakeJoined() && { return std::move(joined_); }

private:
    struct Place {
        std::size_t index;
        std::uint64_t start;
    };

    struct Span {
        std::size_t first;
        std::uint64_t from;
        std::size_t last;
        std::uint64_t to;
    };

    // Joins the pieces from `first` to the piece under way, `last`, which ends at `to`; spans that
    // overlap become one.
    void Join(Place first, std::size_t last, std::uint64_t to) {
        // last is always the current piece, so spans arrive in order of their last piece, and only
        // the tail of spans_ can overlap. Example: with {1..3} held, Join from 2 to 5 gives
        // {1..5}. A span of a single piece is dropped.
        Span span{first.index, first.start, last, to};
        while (!spans_.empty() && spans_.back().last >= span.first) {
            if (spans_.back().first < span.first) {
                span.first = spans_.back().first;
                span.from = spans_.back().from;
            }
            spans_.pop_back();
        }
        if (span.first < span.last) {
            spans_.push_back(span);
        }
    }

    std::size_t count_ = 0;
    bool declares_ = false;
    std::unordered_map<Text, Place> declared_;
    std::unordered_map<Text, Place> labels_;
    // GOTOs whose label has not been met yet: the first piece that names each.
    std::unordered_map<Text, Place> gotos_;
    std::optional<Place> ends_batch_;
    std::vector<Span> spans_;
    std::vector<JoinedPieces> joined_;
};

void Survey(StatementCutter& cutter, ScriptGoLines& go_lines) {
    BatchJoins batch;
    while (const std::optional<Piece> piece = cutter.Next()) {
        // PositionOf places the piece in the whole text, so from and to are text positions rather
        // than offsets within a batch.
        const std::uint64_t start = cutter.PositionOf(*piece);
        batch.Add(FactsOf(piece->text), cutter.PieceBeginsRoutine(), start, start + piece->text.size());
        if (cutter.PieceEndedBatch()) {
            batch.EndBatch();
        }
    }
    batch.EndBatch();
    // Without GO lines or any DECLARE, go_lines.joined is left as it was.
    if (go_lines.present || batch.declares()) {
        go_lines.joined = std::move(batch).TakeJoined();
    }
}

// The cut as the run makes it, each batch once.
ScriptGoLines SurveyPass(const ScriptGoLines& go_lines) {
    // Only present is carried over, so the survey cutter gets no repeated batches and no joined
    // pieces.
    ScriptGoLines once;
    once.present = go_lines.present;
    return once;
}

}  // namespace

bool MayJoinPieces(const ScriptGoLines& go_lines) {
    return go_lines.at_signs || (go_lines.present && go_lines.jumps);
}

void FindJoinedPieces(ScriptTextSource& source, ScriptGoLines& go_lines) {
    StatementCutter cutter(source, SurveyPass(go_lines), CutPass::kSurvey);
    Survey(cutter, go_lines);
}

ScriptGoLines SurveyText(TextView text) {
    ScriptGoLines go_lines = FindGoLines(text);
    // Text without a variable, or without GO lines together with a jump, is not read a second
    // time.
    if (MayJoinPieces(go_lines)) {
        StatementCutter cutter(text, SurveyPass(go_lines), CutPass::kSurvey);
        Survey(cutter, go_lines);
    }
    return go_lines;
}

}  // namespace rss
