#include "common/registry.h"

#include <objbase.h>

#include <vector>

namespace standin {

std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& key, const std::wstring& value) {
    DWORD size = 0;
    if (::RegGetValueW(root, key.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The first call gives the size in bytes, terminator included; one spare wchar_t keeps the
    // text terminated. For example, 12 bytes give a buffer of 7 characters and a size of 14.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1);
    size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (::RegGetValueW(root, key.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr, buffer.data(), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(buffer.data());
}

bool WriteRegistryText(HKEY root,
                       const std::wstring& key,
                       const std::wstring& value,
                       const std::wstring& data) {
    // The byte count includes the terminating null, so "abc" is written as 8 bytes.
    return ::RegSetKeyValueW(root, key.c_str(), value.empty() ? nullptr : value.c_str(), REG_SZ, data.c_str(),
                             static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool DeleteRegistryValue(HKEY root, const std::wstring& key, const std::wstring& value) {
    const LSTATUS status = ::RegDeleteKeyValueW(root, key.c_str(), value.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool DeleteRegistryTree(HKEY root, const std::wstring& key) {
    const LSTATUS status = ::RegDeleteTreeW(root, key.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::wstring GuidText(const GUID& guid) {
    wchar_t text[64] = {};
    ::StringFromGUID2(guid, text, static_cast<int>(std::size(text)));
    return text;
}

std::wstring ModuleFileName(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        // A full buffer means the path was cut off, so the buffer is doubled (260, 520, ...) and
        // read again; a failure returns 0 and so gives the empty text.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace standin
