// Reads arbitrary bytes as a script in sqlcmd mode, as the survey and the run read it, and checks that
// nothing depends on where the file's reads and the decoder's parts end: the text handed on, or the
// refusal, is that of the file read whole, and the run, from the survey's list of included files,
// hands on the survey's text. The first input byte picks the reads and the buffer; the rest is the
// script, which may include itself (c.sql holds the same bytes) and a small file of variables.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "automation/failure.h"
#include "automation/text.h"
#include "memory_reader.h"
#include "part_sizes.h"
#include "parted_text.h"
#include "platform/file_system.h"
#include "script/read_script_file.h"
#include "script/script_decoder.h"
#include "script/script_text_source.h"
#include "script/sqlcmd_line_finder.h"
#include "script/sqlcmd_survey.h"
#include "script/sqlcmd_text.h"
#include "script/text_buffer.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "script_sqlcmd_fuzzer: %s\n", what);
        std::abort();
    }
}

// Files in memory, read in parts of the given sizes.
class MemoryFiles final : public rss::FileSystem {
public:
    MemoryFiles(std::map<rss::Text, std::string_view> files, PartSizes sizes)
        : files_(std::move(files)), sizes_(sizes) {}

    bool IsNormalFile(const rss::Text& path) override { return files_.contains(path); }
    std::unique_ptr<rss::FileReader> OpenForReading(const rss::Text& path) override {
        const auto found = files_.find(path);
        if (found == files_.end()) {
            throw rss::Failure(0x80070002, u"The system cannot find the file specified.");
        }
        return std::make_unique<MemoryReader>(found->second, sizes_);
    }
    void WriteAll(const rss::Text& /*path*/, std::string_view /*bytes*/) override {
        throw std::logic_error("no writes");
    }
    std::unique_ptr<rss::FileWriter> OpenForWriting(const rss::Text& /*path*/) override {
        throw std::logic_error("no writes");
    }
    rss::Text DecodeAnsi(std::string_view bytes) override { return rss::DecodeWindows1252(bytes); }

private:
    std::map<rss::Text, std::string_view> files_;
    PartSizes sizes_;
};

const rss::Text kScript = u"C:\\f\\main.sql";

struct Outcome {
    rss::Text text;
    std::optional<rss::Text> refusal;
};

Outcome ReadAsSqlcmd(std::string_view bytes, PartSizes sizes, std::size_t buffer_bytes) {
    MemoryFiles files({{kScript, bytes},
                       {u"C:\\f\\c.sql", bytes},
                       {u"C:\\f\\v.sql", ":setvar x 1\r\n:setvar Y \"two words\"\r\n:setvar z\r\n"}},
                      sizes);
    const rss::ScriptVariables variables = {{u"z", u"given"}, {u"w", u"$(x)"}};
    Outcome outcome;
    rss::SurveyedScript script = rss::OpenScriptFile(kScript, files, buffer_bytes);
    rss::SqlcmdSurvey survey;
    try {
        survey = rss::SurveySqlcmdScript(script, kScript, files, variables, buffer_bytes);
    } catch (const rss::SqlcmdRefusal& refusal) {
        outcome.refusal = refusal.text;
        return outcome;
    }
    rss::TextBuffer surveyed;
    {
        rss::SqlcmdText survey_text(*script.file, script.encoding, kScript, files, variables, buffer_bytes);
        while (survey_text.ReadMore(surveyed)) {
        }
        script.file->Rewind();
    }
    rss::SqlcmdText text(*script.file, script.encoding, kScript, files, variables, survey.included,
                         buffer_bytes);
    rss::TextBuffer read;
    std::uint64_t bytes_before = 0;
    while (text.ReadMore(read)) {
        const std::uint64_t now = text.BytesBefore(read.size());
        Check(now >= bytes_before, "the bytes read went back");
        Check(now <= survey.bytes, "more bytes read than the survey counted");
        bytes_before = now;
    }
    Check(read.view() == surveyed.view(), "the run hands on another text than the survey");
    outcome.text = rss::Text(read.view());
    return outcome;
}

bool FindsCommandLines(rss::TextView text, PartSizes sizes) {
    PartedText parts(text, sizes);
    rss::SqlcmdLineFinder finder(parts);
    rss::TextBuffer read;
    while (finder.ReadMore(read)) {
    }
    Check(read.view() == text, "the finder handed on another text");
    return finder.found();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const Outcome whole = ReadAsSqlcmd(bytes, PartSizes::Fixed(size + 1), size + 1);
    const Outcome parted = ReadAsSqlcmd(bytes, PartSizes::Varying(std::size_t{1} + (data[0] >> 4), data[0]),
                                        1 + (data[0] & 0x0F));
    Check(whole.refusal == parted.refusal, "another refusal when read in parts");
    Check(whole.text == parted.text, "another text when read in parts");
    // Whether the script is in sqlcmd mode does not hang on the parts either, and a script that is not,
    // without "$(", is handed on as it stands.
    const rss::Text text = rss::ScriptTextFromBytes(bytes, rss::DecodeWindows1252);
    const bool found = FindsCommandLines(text, PartSizes::Fixed(text.size() + 1));
    Check(FindsCommandLines(text, PartSizes::Varying(std::size_t{1} + (data[0] & 0x0F), data[0])) == found,
          "command lines found in parts but not whole, or the reverse");
    if (!found && text.find(u"$(") == rss::Text::npos) {
        Check(!whole.refusal && whole.text == text, "a script without command lines changed");
    }
    return 0;
}
