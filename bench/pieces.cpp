// The pieces of a script, as the runner's core cuts them natively and as the stand-in host received
// them, summed up so that the two can be compared without holding either.
//
//   rss_bench_pieces cut SCRIPT        the pieces that StatementCutter cuts from SCRIPT, read as
//                                      RunScript reads it (ScriptFileText over the surveyed file)
//   rss_bench_pieces journal JOURNAL   the texts of the Execute calls that the stand-in host's
//                                      Connection journaled (standin/README.md, "The journal")
//
// Prints "pieces <count> largest <bytes> sha256 <hex>": a piece's size is that of its UTF-8 text, which
// for a UTF-8 script is its size in the file; the digest is SHA-256 over every piece in order, each
// as its UTF-8 size (8 bytes, little-endian) and then its UTF-8 text.

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "automation/text.h"
#include "posix_file_system.h"
#include "script/read_script_file.h"
#include "script/statement_cutter.h"

namespace {

class PieceDigest {
public:
    PieceDigest() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1) {
            throw std::runtime_error("SHA-256 is not available");
        }
    }

    void Add(std::string_view utf8) {
        ++count_;
        largest_ = std::max<std::uint64_t>(largest_, utf8.size());
        unsigned char size[8];
        for (int i = 0; i < 8; ++i) {
            size[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(utf8.size()) >> (8 * i));
        }
        Update(size, sizeof size);
        Update(utf8.data(), utf8.size());
    }

    void Print() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(context_.get(), digest, &length) != 1) {
            throw std::runtime_error("SHA-256 failed");
        }
        std::string hex;
        for (unsigned int i = 0; i < length; ++i) {
            static constexpr char kDigits[] = "0123456789abcdef";
            hex += kDigits[digest[i] >> 4];
            hex += kDigits[digest[i] & 0xF];
        }
        std::printf("pieces %llu largest %llu sha256 %s\n", static_cast<unsigned long long>(count_),
                    static_cast<unsigned long long>(largest_), hex.c_str());
    }

private:
    void Update(const void* data, std::size_t size) {
        if (EVP_DigestUpdate(context_.get(), data, size) != 1) {
            throw std::runtime_error("SHA-256 failed");
        }
    }

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_;
    std::uint64_t count_ = 0;
    std::uint64_t largest_ = 0;
};

void Cut(const char* script_path, PieceDigest& digest) {
    const std::unique_ptr<rss::FileSystem> files = rss::bench::MakePosixFileSystem();
    rss::SurveyedScript script = rss::SurveyScriptFile(rss::FromUtf8(script_path), *files);
    rss::ScriptFileText text(*script.file, script.encoding,
                             [&files](std::string_view bytes) { return files->DecodeAnsi(bytes); });
    rss::StatementCutter cutter(text, std::move(script.go_lines));
    while (const std::optional<rss::Piece> piece = cutter.Next()) {
        digest.Add(rss::ToUtf8(piece->text));
    }
}

// The text of the quoted argument that begins at `from`, its escapes (standin::QuoteText) undone.
std::string Unquote(std::string_view line, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            return text;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == line.size()) {
            break;
        }
        switch (line[i]) {
            case 'r':
                text += '\r';
                break;
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'x':
                if (i + 2 >= line.size()) {
                    throw std::runtime_error("a journal line ends inside an escape");
                }
                text += static_cast<char>(std::stoi(std::string(line.substr(i + 1, 2)), nullptr, 16));
                i += 2;
                break;
            default:
                text += line[i];
        }
    }
    throw std::runtime_error("a journaled Execute's text has no end");
}

void ReadJournal(const char* journal_path, PieceDigest& digest) {
    std::ifstream journal(journal_path, std::ios::binary);
    if (!journal) {
        throw std::runtime_error(std::string("cannot read ") + journal_path);
    }
    // host Connection#<n> Execute method(BSTR&:"<text>") -> ok
    static constexpr std::string_view kConnection = "host Connection#";
    static constexpr std::string_view kExecute = " Execute ";
    std::string line;
    while (std::getline(journal, line)) {
        if (line.compare(0, kConnection.size(), kConnection) != 0) {
            continue;
        }
        const std::size_t execute = line.find(kExecute, kConnection.size());
        const std::size_t space = line.find(' ', kConnection.size());
        if (execute == std::string::npos || execute != space) {
            continue;
        }
        const std::size_t quote = line.find(":\"", execute);
        if (quote == std::string::npos) {
            throw std::runtime_error("a journaled Execute without a text: " + line.substr(0, 200));
        }
        digest.Add(Unquote(line, quote + 2));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (argc != 3 || (what != "cut" && what != "journal")) {
        std::fprintf(stderr, "usage: %s cut SCRIPT | journal JOURNAL\n", argv[0]);
        return 2;
    }
    try {
        PieceDigest digest;
        if (what == "cut") {
            Cut(argv[2], digest);
        } else {
            ReadJournal(argv[2], digest);
        }
        digest.Print();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
