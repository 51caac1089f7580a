#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace standin {

bool IsNormalFile(const std::wstring& path);
// Empty when the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::wstring& path);
// Opens, appends `bytes` in one write, and closes, so that processes sharing the file keep whole lines.
bool AppendToFile(const std::wstring& path, std::string_view bytes);

}  // namespace standin
