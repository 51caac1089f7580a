#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "case_name.h"
#include "fakes/fake_file_system.h"
#include "script/read_script_file.h"
#include "script/script_decoder.h"
#include "script/text_buffer.h"

namespace rss {
namespace {

using namespace std::string_view_literals;

// Files whose characters and line ends the read cuts apart when its buffer is small: every buffer
// size and every size of the system's reads must give the text that the bytes give all at once.
struct PiecewiseCase {
    const char* name;
    std::string_view bytes;
};

void PrintTo(const PiecewiseCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

const PiecewiseCase kPiecewiseCases[] = {
    {"Ascii", "SELECT 1;\r\nSELECT 2;\nSELECT 3;\rx"},
    {"Utf8AllLengths", "a\xC3\xA9z\xE2\x82\xAC\r\n\xF0\x9F\x98\x80;\xF4\x8F\xBF\xBF"},
    {"Utf8WithBom", "\xEF\xBB\xBF\xC3\xA9\r\n\xE2\x82\xAC"},
    {"Utf8BomAlone", "\xEF\xBB\xBF"},
    {"Utf8WithBomAndInvalidBytes", "\xEF\xBB\xBF\xC3\xA9\xE2\x82\r\n\xF0\x9F"},
    {"CutShortAtTheEnd", "ab\xE2\x82"},
    {"CrLfEverywhere", "\r\n\r\r\n\n\r\n\r"},
    {"AnsiLateInTheFile", "SELECT 'caf\xC3\xA9';\r\nSELECT 'caf\xE9';\r\n\x80\x9F"},
    {"AnsiWithoutCutPoints", "\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9"},
    {"Utf16Le", "\xFF\xFE\x3D\xD8\x00\xDE\r\0\n\0a\0\r\0;\0\xE9\0"sv},
    {"Utf16Be", "\xFE\xFF\xD8\x3D\xDE\x00\0\r\0\n\0b\0\n"sv},
    {"Utf16OddLastByte",
     "\xFF\xFE"
     "a\0\r\0b"sv},
    {"NulBytes", "a\0b;\0\r\n\0"sv},
    {"Empty", ""},
};

class ReadScriptTextTest : public testing::TestWithParam<PiecewiseCase> {};

// The text as a run reads it, part by part; the file's size as the survey found it, and where the
// text's end stands in the file.
Text ReadAsTheRunDoes(fakes::FakeFileSystem& files,
                      std::size_t buffer,
                      std::uint64_t& surveyed_bytes,
                      std::uint64_t& bytes_at_end) {
    SurveyedScript script = SurveyScriptFile(u"s.sql", files, buffer);
    surveyed_bytes = script.bytes;
    ScriptFileText text(*script.file, script.encoding, DecodeWindows1252, buffer);
    TextBuffer read;
    while (text.ReadMore(read)) {
    }
    bytes_at_end = text.BytesBefore(read.size());
    return Text(read.view());
}

TEST_P(ReadScriptTextTest, GivesTheSameTextWhateverTheSizeOfItsPieces) {
    const std::string bytes(GetParam().bytes);
    const Text whole = ScriptTextFromBytes(bytes, DecodeWindows1252);
    auto journal = std::make_shared<fakes::Journal>();
    fakes::FakeFileSystem files(journal);
    files.AddFile(u"s.sql", bytes);
    for (std::size_t buffer = 1; buffer <= bytes.size() + 1; ++buffer) {
        for (const std::size_t limit : {0, 1, 2, 3}) {
            files.LimitReadsTo(limit);
            const auto file = files.OpenForReading(u"s.sql");
            EXPECT_EQ(ReadScriptText(*file, DecodeWindows1252, buffer), whole)
                << "buffer " << buffer << ", reads of at most " << limit;
            std::uint64_t surveyed_bytes = 0;
            std::uint64_t bytes_at_end = 0;
            EXPECT_EQ(ReadAsTheRunDoes(files, buffer, surveyed_bytes, bytes_at_end), whole)
                << "buffer " << buffer << ", reads of at most " << limit;
            EXPECT_EQ(surveyed_bytes, bytes.size());
            EXPECT_EQ(bytes_at_end, whole.empty() ? 0 : bytes.size());
        }
    }
}

TEST_P(ReadScriptTextTest, SurveyForetellsTheLengthOfTheText) {
    ScriptSurvey survey;
    survey.Add(GetParam().bytes, true);
    const std::size_t length = ScriptTextFromBytes(GetParam().bytes, DecodeWindows1252).size();
    if (survey.encoding() == ScriptEncoding::kAnsi) {
        EXPECT_GE(survey.units(), length);
    } else {
        EXPECT_EQ(survey.units(), length);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadScriptTextTest, testing::ValuesIn(kPiecewiseCases), CaseName());

// Read a byte at a time, every character's place in the file is known: the byte-order mark, the line
// break that a lone LF becomes and the one that the last line gets stand where their bytes stand.
TEST(ScriptFileText, TellsWhereEachCharacterStandsInTheFile) {
    auto journal = std::make_shared<fakes::Journal>();
    fakes::FakeFileSystem files(journal);
    files.AddFile(u"s.sql",
                  "\xEF\xBB\xBF"
                  "A;\nB\xC3\xA9;\nC");
    files.LimitReadsTo(1);
    const auto file = files.OpenForReading(u"s.sql");
    ScriptFileText text(*file, ScriptEncoding::kUtf8WithBom, DecodeWindows1252);
    TextBuffer read;
    while (text.ReadMore(read)) {
    }
    ASSERT_EQ(read.view(), u"A;\r\nB\u00E9;\r\nC\r\n");
    // Where the pieces begin: "A", "\r\nBé" and "\r\nC\r\n", and the end.
    EXPECT_EQ(text.BytesBefore(0), 0u);
    EXPECT_EQ(text.BytesBefore(1), 4u);
    EXPECT_EQ(text.BytesBefore(2), 5u);
    EXPECT_EQ(text.BytesBefore(8), 10u);
    EXPECT_EQ(text.BytesBefore(13), 12u);
}

TEST(ReadScriptText, HandsAnsiTextToTheDecoderInPartsCutAfterAWholeCharacter) {
    // A double-byte code page: the lead bytes 0x81 to 0x9F take the next byte with them.
    std::vector<std::string> parts;
    const AnsiDecoder double_byte = [&parts](std::string_view bytes) {
        parts.emplace_back(bytes);
        Text text;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte >= 0x81 && byte <= 0x9F && i + 1 < bytes.size()) {
                text += static_cast<char16_t>(0x4E00 + (byte << 8) + static_cast<unsigned char>(bytes[++i]));
            } else {
                text += static_cast<char16_t>(byte);
            }
        }
        return text;
    };
    const std::string bytes = "A \x82\x40\x82\x41 B\x83\x5C;\r\n\x81\x81";
    const Text whole = ScriptTextFromBytes(bytes, double_byte);
    auto journal = std::make_shared<fakes::Journal>();
    fakes::FakeFileSystem files(journal);
    files.AddFile(u"s.sql", bytes);
    for (std::size_t buffer = 1; buffer <= bytes.size(); ++buffer) {
        parts.clear();
        const auto file = files.OpenForReading(u"s.sql");
        EXPECT_EQ(ReadScriptText(*file, double_byte, buffer), whole) << "buffer " << buffer;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            EXPECT_LT(static_cast<unsigned char>(parts[i].back()), 0x30) << "buffer " << buffer;
        }
    }
}

}  // namespace
}  // namespace rss
