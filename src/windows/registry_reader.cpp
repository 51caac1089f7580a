/*
 * Reads one text value from the registry for scripts. ReadRegistryText opens the key read-only,
 * learns the value's size, fetches it and trims its trailing nulls. RegistryReader::Invoke checks
 * the member, the call kind and the argument count, then writes the text into the fourth argument.
 */
#include "windows/registry_reader.h"

#include <string>
#include <string_view>

#include "windows/com_failure.h"
#include "windows/equals_ignoring_case.h"
#include "windows/registry_key.h"
#include "windows/wide_text.h"

namespace rss::win {

namespace {

constexpr std::wstring_view kReadRegistryString = L"ReadRegistryString";

// A value of another type counts as missing, so a script reads it as empty text rather than
// failing.
bool IsMissing(LSTATUS status) {
    return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND ||
           status == ERROR_UNSUPPORTED_TYPE;
}

}  // namespace

Text ReadRegistryText(HKEY hive, TextView key, TextView value_name) {
    const std::wstring key_name = ToWide(key);
    const std::wstring name = ToWide(value_name);
    HKEY opened = nullptr;
    LSTATUS status = RegOpenKeyExW(hive, key_name.c_str(), 0, KEY_READ, &opened);
    // Owned at once, so the key is closed on every return and throw below.
    const UniqueHkey owned_key(opened);
    if (IsMissing(status)) {
        return {};
    }
    if (status != ERROR_SUCCESS) {
        throw FailureFromWin32(static_cast<DWORD>(status));
    }
    // The value may grow between the two calls; then ask again.
    std::wstring buffer;
    DWORD size = 0;
    for (;;) {
        size = 0;
        status = RegGetValueW(owned_key.Get(), nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size);
        if (status == ERROR_SUCCESS) {
            // One unit more than the reported size, so a string stored without its null still
            // fits. Example: "abc" stored with its null reports 8 bytes, giving 5 units.
            buffer.assign(size / sizeof(wchar_t) + 1, L'\0');
            size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
            status = RegGetValueW(owned_key.Get(), nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr,
                                  buffer.data(), &size);
        }
        if (status != ERROR_MORE_DATA) {
            break;
        }
    }
    if (IsMissing(status)) {
        return {};
    }
    if (status != ERROR_SUCCESS) {
        throw FailureFromWin32(static_cast<DWORD>(status));
    }
    // The size counts the terminating null.
    buffer.resize(size / sizeof(wchar_t));
    // Strips the null that RegGetValueW adds and any further nulls stored in the value; for "abc"
    // the 4 units kept by the resize become 3.
    while (!buffer.empty() && buffer.back() == L'\0') {
        buffer.pop_back();
    }
    return FromWide(buffer);
}

Value RegistryReader::Invoke(TextView member, Invocation invocation, std::span<Argument> arguments) {
    if (!EqualsIgnoringCase(ToWide(member), kReadRegistryString)) {
        throw FailureFromHresult(DISP_E_UNKNOWNNAME);
    }
    if (invocation == Invocation::kPut) {
        throw FailureFromHresult(DISP_E_MEMBERNOTFOUND);
    }
    if (arguments.size() != 4) {
        throw FailureFromHresult(DISP_E_BADPARAMCOUNT);
    }
    // Predefined hive handles are sign-extended 32-bit values.
    const auto hive = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(arguments[0].value().ToInt32()));
    // The text goes back only through the fourth, by-reference argument; the call itself returns
    // the empty Value.
    arguments[3].WriteBack(
        Value(ReadRegistryText(hive, arguments[1].value().ToText(), arguments[2].value().ToText())));
    return Value();
}

}  // namespace rss::win
