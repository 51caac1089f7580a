/*
 * Turns an INI file's bytes into a flat list of section, key and value triples in file order, and
 * answers lookups by scanning that list. DecodeText chooses UTF-16LE when the bytes start with its
 * byte-order mark and UTF-8 otherwise. Parse rejects the whole file at the first malformed line.
 */
#include "common/ini_file.h"

#include "common/files.h"
#include "common/text.h"
#include "windows/equals_ignoring_case.h"

namespace standin {
namespace {

std::optional<std::wstring> DecodeText(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        // UTF-16 needs whole two-byte units, so an odd byte count after the mark fails the whole
        // decode.
        if (bytes.size() % 2 != 0) {
            return std::nullopt;
        }
        std::wstring text;
        for (size_t i = 2; i < bytes.size(); i += 2) {
            // Little-endian: the byte pair 0x41, 0x00 becomes the unit 0x0041.
            text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        }
        return text;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    return FromUtf8(bytes);
}

}  // namespace

std::optional<IniFile> IniFile::Parse(std::string_view bytes) {
    const auto text = DecodeText(bytes);
    if (!text) {
        return std::nullopt;
    }
    IniFile file;
    // Entries above any section line are filed under the empty section name.
    std::wstring section;
    std::wstring_view rest = *text;
    while (!rest.empty()) {
        const size_t end = rest.find(L'\n');
        const std::wstring_view line = Trim(rest.substr(0, end));
        // The last line need not end in a line feed. Once no '\n' is left, the remainder is taken
        // as the final line.
        rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == L';' || line.front() == L'#') {
            continue;
        }
        if (line.front() == L'[') {
            if (line.back() != L']') {
                return std::nullopt;
            }
            section = Trim(line.substr(1, line.size() - 2));
            continue;
        }
        // Only the first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
        const size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos) {
            return std::nullopt;
        }
        file.entries_.push_back({section, std::wstring(Trim(line.substr(0, equals))),
                                 std::wstring(Trim(line.substr(equals + 1)))});
    }
    return file;
}

std::optional<IniFile> IniFile::Load(const std::wstring& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return Parse(*bytes);
}

std::optional<std::wstring> IniFile::Value(std::wstring_view section, std::wstring_view key) const {
    // Duplicate keys are all kept. Value answers with the first one in file order, while Entries
    // lists every one.
    for (const Entry& entry : entries_) {
        if (rss::win::EqualsIgnoringCase(entry.section, section) &&
            rss::win::EqualsIgnoringCase(entry.key, key)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::vector<std::pair<std::wstring, std::wstring>> IniFile::Entries(std::wstring_view section) const {
    std::vector<std::pair<std::wstring, std::wstring>> result;
    for (const Entry& entry : entries_) {
        if (rss::win::EqualsIgnoringCase(entry.section, section)) {
            result.emplace_back(entry.key, entry.value);
        }
    }
    return result;
}

}  // namespace standin
