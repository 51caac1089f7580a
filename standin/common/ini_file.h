#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

// A small INI file: "[Section]" lines, "Key=Value" lines, blank lines and lines starting with ";" or "#".
// Text is UTF-8 (a byte-order mark is allowed) or UTF-16LE with its byte-order mark. Section and key
// names compare without regard to case; blanks around names and values are dropped.
class IniFile {
public:
    // Empty when the bytes are not text or a line is neither a section, an entry, a comment nor blank.
    static std::optional<IniFile> Parse(std::string_view bytes);
    // Empty when the file cannot be read or parsed.
    static std::optional<IniFile> Load(const std::wstring& path);

    std::optional<std::wstring> Value(std::wstring_view section, std::wstring_view key) const;
    // The section's entries in file order.
    std::vector<std::pair<std::wstring, std::wstring>> Entries(std::wstring_view section) const;

private:
    struct Entry {
        std::wstring section;
        std::wstring key;
        std::wstring value;
    };
    std::vector<Entry> entries_;
};

}  // namespace standin
