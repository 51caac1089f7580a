// Reads arbitrary bytes as a script file the way a run reads it, a part at a time, and checks that
// nothing depends on where the parts end: the GO lines and joined pieces found and every piece cut,
// with its separator and its place in the text, are those of the text given whole; and the file decoded from
// its front through a small buffer gives the text decoded at once. The first input byte picks the sizes of
// the text's parts, the second the file's reads and buffer; the rest is the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "automation/text.h"
#include "memory_reader.h"
#include "part_sizes.h"
#include "parted_text.h"
#include "script/go_lines.h"
#include "script/joined_pieces.h"
#include "script/read_script_file.h"
#include "script/script_decoder.h"
#include "script/script_text_source.h"
#include "script/statement_cutter.h"
#include "script/text_buffer.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "script_stream_fuzzer: %s\n", what);
        std::abort();
    }
}

// The GO lines, then the joined pieces, each pass read in parts of the sizes `shape` picks.
rss::ScriptGoLines Survey(rss::TextView text, std::uint8_t shape) {
    PartedText go_survey(text, PartSizes::FromByte(shape));
    rss::ScriptGoLines go_lines = rss::FindGoLines(go_survey);
    if (rss::MayJoinPieces(go_lines)) {
        PartedText join_survey(text, PartSizes::FromByte(shape));
        rss::FindJoinedPieces(join_survey, go_lines);
    }
    return go_lines;
}

void CheckSurvey(rss::TextView text, std::uint8_t shape) {
    const rss::ScriptGoLines expected = rss::SurveyText(text);
    const rss::ScriptGoLines found = Survey(text, shape);
    Check(found.present == expected.present, "GO lines found in parts but not whole, or the reverse");
    Check(found.repeated_batches == expected.repeated_batches, "other batches repeated when read in parts");
    Check(found.at_signs == expected.at_signs, "a @ in code found in parts but not whole, or the reverse");
    Check(found.jumps == expected.jumps, "a jump in code found in parts but not whole, or the reverse");
    Check(found.joined == expected.joined, "other pieces joined when read in parts");
}

void CheckPieces(rss::TextView text, std::uint8_t shape) {
    // The survey reads another sequence of parts than the cut, as a run reads the file again.
    PartedText source(text, PartSizes::FromByte(shape));
    rss::StatementCutter streamed(source, Survey(text, static_cast<std::uint8_t>(shape * 7 + 3)));
    rss::StatementCutter whole(text);
    // "GO 1000000" repeats a batch beyond what is worth comparing; repeats themselves are the cutter
    // target's to check, so a hundred pieces will do here.
    constexpr std::size_t kLimit = 100;
    for (std::size_t n = 0; n < kLimit; ++n) {
        const std::optional<rss::Piece> expected = whole.Next();
        const std::optional<rss::Piece> piece = streamed.Next();
        Check(piece.has_value() == expected.has_value(), "another number of pieces when read in parts");
        if (!expected) {
            Check(!streamed.Next(), "a piece after the last");
            return;
        }
        Check(piece->text == expected->text, "another piece text when read in parts");
        Check(piece->separator == expected->separator, "another separator when read in parts");
        const std::uint64_t position = whole.PositionOf(*expected);
        Check(position == static_cast<std::uint64_t>(expected->text.data() - text.data()),
              "the whole text's piece placed elsewhere");
        Check(streamed.PositionOf(*piece) == position, "the piece placed elsewhere when read in parts");
    }
}

void CheckFileText(std::string_view bytes, const rss::Text& text, std::uint8_t shape) {
    rss::ScriptSurvey survey;
    survey.Add(bytes, true);
    MemoryReader file(bytes, PartSizes::Varying(std::size_t{1} + (shape >> 4), shape));
    rss::ScriptFileText source(file, survey.encoding(), rss::DecodeWindows1252, 1 + (shape & 0x0F));
    rss::TextBuffer read;
    while (source.ReadMore(read)) {
    }
    Check(read.view() == text, "another text when the file is decoded from its front");
    Check(!source.ReadMore(read), "more text after the end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const rss::Text text = rss::ScriptTextFromBytes(bytes, rss::DecodeWindows1252);
    CheckSurvey(text, data[0]);
    CheckPieces(text, data[0]);
    CheckFileText(bytes, text, data[1]);
    return 0;
}
