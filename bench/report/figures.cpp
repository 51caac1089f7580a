/*
 * Reads a figures file line by line into one Figures record. ReadFigures numbers the lines from 1,
 * skips empty lines and lines starting with '#', and hands each other line to ReadLine. ReadLine
 * takes the first word as a fact name: names in kTexts store the rest of the line as a string,
 * while names in kFacts call a reader that pulls typed fields through Fields, after which End
 * rejects anything left over. Facts about one script size find their SizeFigures by statement
 * count, so that script's "script" line must come earlier. Every error throws runtime_error naming
 * the line.
 */
#include "figures.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace rss::bench {
namespace {

// The fields of one line, read from left to right.
class Fields {
public:
    // Holds only a view of the line, so the caller's string must outlive it; ReadFigures keeps the
    // line alive across ReadLine.
    Fields(std::string_view text, int line) : rest_(text), line_(line) {}

    // Only ' ' separates words, so a tab stays inside a word. When no space remains, find gives
    // npos and min takes the rest. For "  12 a" it returns "12" and leaves " a".
    std::string_view Word() {
        SkipSpaces();
        const std::size_t end = std::min(rest_.find(' '), rest_.size());
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        if (word.empty()) {
            Fail("a field is missing");
        }
        return word;
    }

    // from_chars must consume the whole word, so "12x" fails, as do a leading '+' and a value out
    // of the type's range.
    template <typename Number>
    Number Read() {
        const std::string_view word = Word();
        Number value{};
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc{} || end != word.data() + word.size()) {
            Fail("not a number: " + std::string(word));
        }
        return value;
    }

    // Takes everything after the leading spaces, inner and trailing spaces included, and leaves
    // nothing behind, so End would pass.
    std::string Text() {
        SkipSpaces();
        if (rest_.empty()) {
            Fail("the text is missing");
        }
        return std::string(std::exchange(rest_, {}));
    }

    // Trailing spaces are allowed; any other leftover fails.
    void End() {
        SkipSpaces();
        if (!rest_.empty()) {
            Fail("unexpected " + std::string(rest_));
        }
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("figures, line " + std::to_string(line_) + ": " + what);
    }

private:
    void SkipSpaces() { rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size())); }

    std::string_view rest_;
    int line_;
};

// Reads the statement count as the next field and returns the first script entry with that count.
// A count with no earlier "script" line fails.
SizeFigures& SizeOf(Figures& figures, Fields& fields) {
    const long statements = fields.Read<long>();
    const auto found = std::find_if(figures.sizes.begin(), figures.sizes.end(),
                                    [&](const SizeFigures& size) { return size.statements == statements; });
    if (found == figures.sizes.end()) {
        fields.Fail("no script of " + std::to_string(statements) + " statements before it");
    }
    return *found;
}

// Duplicates are not checked; a second line with the same count adds an entry that SizeOf never
// reaches.
void ReadScript(Fields& fields, Figures& figures) {
    SizeFigures size;
    size.statements = fields.Read<long>();
    size.bytes = fields.Read<long>();
    figures.sizes.push_back(size);
}

// The fields are statements, run number, way, wall seconds, peak KiB and processor seconds, as in
// "run 1000 3 a 0.5 2048 0.4". A run number may appear once under a and once under b, but not
// twice under the same way.
void ReadRun(Fields& fields, Figures& figures) {
    SizeFigures& size = SizeOf(figures, fields);
    TimedRun run;
    run.number = fields.Read<int>();
    const std::string_view way = fields.Word();
    if (way != "a" && way != "b") {
        fields.Fail("the way is a or b, not " + std::string(way));
    }
    run.wall_seconds = fields.Read<double>();
    run.peak_kib = fields.Read<long>();
    run.processor_seconds = fields.Read<double>();
    std::vector<TimedRun>& runs = way == "a" ? size.a : size.b;
    if (std::any_of(runs.begin(), runs.end(),
                    [&](const TimedRun& other) { return other.number == run.number; })) {
        fields.Fail("run " + std::to_string(run.number) + " of " + std::string(way) + " twice");
    }
    runs.push_back(run);
}

// A later "wine" line replaces the earlier one; the version is the rest of the line.
void ReadWine(Fields& fields, Figures& figures) {
    WineFigures wine;
    wine.runs = fields.Read<int>();
    wine.version = fields.Text();
    figures.wine = wine;
}

// Each line appends one timing, and repeated values are kept.
void ReadWineRun(Fields& fields, Figures& figures) {
    SizeFigures& size = SizeOf(figures, fields);
    size.wine_milliseconds.push_back(fields.Read<double>());
}

void ReadWine64Run(Fields& fields, Figures& figures) {
    SizeFigures& size = SizeOf(figures, fields);
    size.wine64_milliseconds.push_back(fields.Read<double>());
}

void ReadBeforeRun(Fields& fields, Figures& figures) {
    SizeFigures& size = SizeOf(figures, fields);
    size.before_milliseconds.push_back(fields.Read<double>());
}

// The timings accumulate, but the piece count is overwritten, so the last line's count wins.
void ReadPeerRun(Fields& fields, Figures& figures) {
    SizeFigures& size = SizeOf(figures, fields);
    size.peer_milliseconds.push_back(fields.Read<double>());
    size.peer_pieces = fields.Read<long>();
}

// The statement count here is not matched against any "script" line.
void ReadCalls(Fields& fields, Figures& figures) {
    CallCounts calls;
    calls.statements = fields.Read<long>();
    calls.way = std::string(fields.Word());
    if (calls.way != "program" && calls.way != "program64" && calls.way != "before" && calls.way != "peer") {
        fields.Fail("calls are counted for program, program64, before or peer, not " + calls.way);
    }
    calls.lookups = fields.Read<long>();
    calls.invokes = fields.Read<long>();
    figures.calls.push_back(calls);
}

void ReadRefused(Fields& fields, Figures& figures) {
    SizeFigures& size = SizeOf(figures, fields);
    size.refused = fields.Read<long>();
}

void ReadJournal(Fields& fields, Figures& figures) {
    JournalFigures journal;
    journal.statements = fields.Read<long>();
    journal.milliseconds = fields.Read<double>();
    journal.file = fields.Text();
    figures.journal = journal;
}

// After the script kind come bytes, pieces, wall seconds, peak KiB and largest piece bytes, in
// that order.
void ReadMemory(Fields& fields, Figures& figures) {
    MemoryFigures memory;
    const std::string_view script = fields.Word();
    if (script == "statements") {
        memory.script = MemoryScript::kStatements;
    } else if (script == "line") {
        memory.script = MemoryScript::kLine;
    } else {
        fields.Fail("a memory script is statements or line, not " + std::string(script));
    }
    memory.bytes = fields.Read<long>();
    memory.pieces = fields.Read<long>();
    memory.wall_seconds = fields.Read<double>();
    memory.peak_kib = fields.Read<long>();
    memory.largest_piece_bytes = fields.Read<long>();
    figures.memory.push_back(memory);
}

// Eight fields in fixed order; each digest is taken as one word, unchecked. A later line replaces
// the earlier one.
void ReadWineLarge(Fields& fields, Figures& figures) {
    WineLargeFigures large;
    large.bytes = fields.Read<long>();
    large.milliseconds = fields.Read<double>();
    large.peak_kib = fields.Read<long>();
    large.largest_piece_bytes = fields.Read<long>();
    large.cut_pieces = fields.Read<long>();
    large.cut_digest = std::string(fields.Word());
    large.host_pieces = fields.Read<long>();
    large.host_digest = std::string(fields.Word());
    figures.wine_large = large;
}

void ReadVariant(Fields& fields, Figures& figures) {
    figures.variant = std::string(fields.Word());
    if (figures.variant != "plain" && figures.variant != "blocks") {
        fields.Fail("the variant is plain or blocks, not " + figures.variant);
    }
}

void ReadCores(Fields& fields, Figures& figures) {
    figures.cores = fields.Read<int>();
}

void ReadMemoryKib(Fields& fields, Figures& figures) {
    figures.memory_kib = fields.Read<long>();
}

// Member pointers let one loop fill any string field; "wine_before" goes into before_revision.
constexpr std::array<std::pair<std::string_view, std::string Figures::*>, 10> kTexts{{
    {"date", &Figures::date},
    {"processor", &Figures::processor},
    {"kernel", &Figures::kernel},
    {"sqlite", &Figures::sqlite},
    {"compiler", &Figures::compiler},
    {"build_type", &Figures::build_type},
    {"copies_in", &Figures::copies_in},
    {"load_before", &Figures::load_before},
    {"load_after", &Figures::load_after},
    {"wine_before", &Figures::before_revision},
}};

// Each reader consumes its own fields, and ReadLine then calls End.
constexpr std::array<std::pair<std::string_view, void (*)(Fields&, Figures&)>, 15> kFacts{{
    {"variant", ReadVariant},
    {"cores", ReadCores},
    {"memory_kib", ReadMemoryKib},
    {"script", ReadScript},
    {"run", ReadRun},
    {"wine", ReadWine},
    {"wine_run", ReadWineRun},
    {"wine64_run", ReadWine64Run},
    {"before_run", ReadBeforeRun},
    {"peer_run", ReadPeerRun},
    {"calls", ReadCalls},
    {"refused", ReadRefused},
    {"journal", ReadJournal},
    {"memory", ReadMemory},
    {"wine_large", ReadWineLarge},
}};

// kTexts is searched before kFacts. A text fact skips End because Text consumed the whole line.
void ReadLine(Fields& fields, Figures& figures) {
    const std::string_view name = fields.Word();
    for (const auto& [text_name, member] : kTexts) {
        if (name == text_name) {
            figures.*member = fields.Text();
            return;
        }
    }
    for (const auto& [fact_name, read] : kFacts) {
        if (name == fact_name) {
            read(fields, figures);
            fields.End();
            return;
        }
    }
    fields.Fail("unknown fact " + std::string(name));
}

}  // namespace

// The number also counts skipped lines, so messages match the file's own lines. Only a '#' in the
// first column makes a comment, a line of spaces fails with "a field is missing", and a trailing
// '\r' is not stripped, so it stays in the last word or text.
Figures ReadFigures(std::istream& input) {
    Figures figures;
    std::string line;
    for (int number = 1; std::getline(input, line); ++number) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        Fields fields(line, number);
        ReadLine(fields, figures);
    }
    return figures;
}

}  // namespace rss::bench
