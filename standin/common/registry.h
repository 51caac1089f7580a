#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace standin {

// Empty when the key or the value is missing or not a text.
std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& key, const std::wstring& value);
// Creates the key when needed; an empty `value` names the key's default value.
bool WriteRegistryText(HKEY root,
                       const std::wstring& key,
                       const std::wstring& value,
                       const std::wstring& data);
bool DeleteRegistryValue(HKEY root, const std::wstring& key, const std::wstring& value);
// Deletes the key with everything under it; a missing key counts as deleted.
bool DeleteRegistryTree(HKEY root, const std::wstring& key);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::wstring GuidText(const GUID& guid);
// The full path of a loaded module; nullptr names the program.
std::wstring ModuleFileName(HMODULE module);

}  // namespace standin
