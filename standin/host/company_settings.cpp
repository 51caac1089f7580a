/*
 * Reads a company file as an INI file and answers what the host asks of it. Load refuses a missing
 * or unreadable file by throwing DispatchError, while LoadIfReadable returns nothing instead.
 * Value turns an absent key into empty text, and Administrator and ExecuteDelay build their
 * defaults on that. RaiseRequestedFailure turns a [Fail] entry into a thrown DispatchError, and
 * RaiseRequestedFailureIn does the same after loading the file again.
 */
#include "host/company_settings.h"

#include <cwchar>

#include "common/dispatch.h"
#include "common/files.h"
#include "common/text.h"
#include "host/host_errors.h"

namespace standin {

CompanySettings CompanySettings::Load(const std::wstring& path) {
    // An empty path and a path that IsNormalFile rejects both count as not found, so the INI
    // parser never sees them.
    if (path.empty() || !IsNormalFile(path)) {
        throw DispatchError(kErrCompanyFileNotFound, L"Company file not found: " + path);
    }
    auto file = IniFile::Load(path);
    // A Database value that is blank after trimming counts as unreadable, so every object that
    // Load returns has a non-blank connection string.
    if (!file || Trim(file->Value(L"Company", L"Database").value_or(L"")).empty()) {
        throw DispatchError(kErrCompanyFileUnreadable, L"The company file cannot be read: " + path);
    }
    return CompanySettings(path, std::move(*file));
}

std::optional<CompanySettings> CompanySettings::LoadIfReadable(const std::wstring& path) {
    std::optional<IniFile> file;
    // Unlike Load, this asks for no Database value and never throws for a missing file.
    if (IsNormalFile(path)) {
        file = IniFile::Load(path);
    }
    if (!file) {
        return std::nullopt;
    }
    return CompanySettings(path, std::move(*file));
}

std::wstring CompanySettings::Value(std::wstring_view section, std::wstring_view key) const {
    return file_.Value(section, key).value_or(L"");
}

std::wstring CompanySettings::Administrator() const {
    const std::wstring name = Value(L"Company", L"Administrator");
    // An empty value, which includes an absent key, gives "Admin".
    return name.empty() ? L"Admin" : name;
}

std::chrono::milliseconds CompanySettings::ExecuteDelay(std::wstring_view sql) const {
    const std::wstring only = Value(L"Company", L"ExecuteDelayOnly");
    // The match is a plain, case-sensitive substring search. With ExecuteDelayOnly=Item, "DELETE
    // FROM Item" waits and "SELECT 1" waits 0.
    if (!only.empty() && sql.find(only) == std::wstring_view::npos) {
        return std::chrono::milliseconds(0);
    }
    const std::wstring text(Trim(Value(L"Company", L"ExecuteDelay")));
    // wcstol reads only the leading decimal digits, so "250ms" gives 250 and "slow" gives 0; a
    // negative value is clamped to 0 below.
    const long milliseconds = std::wcstol(text.c_str(), nullptr, 10);
    return std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
}

void CompanySettings::RaiseRequestedFailure(std::wstring_view member) const {
    const auto requested = file_.Value(L"Fail", member);
    if (!requested) {
        return;
    }
    const std::wstring_view text = *requested;
    // Example: "0x80040001 Busy" throws 0x80040001 with the trimmed text after the first blank,
    // "Busy". With no blank, the description is empty.
    const size_t blank = text.find(L' ');
    if (const auto number = ParseHexNumber(text.substr(0, blank))) {
        const std::wstring_view description =
            blank == std::wstring_view::npos ? L"" : Trim(text.substr(blank));
        throw DispatchError(static_cast<HRESULT>(*number), std::wstring(description));
    }
    // When the first word is not a hex number, the whole text becomes the description. An empty
    // value gets a message that names the member.
    throw DispatchError(kErrRequestedFailure, text.empty()
                                                  ? L"Failure requested for " + std::wstring(member) + L"."
                                                  : std::wstring(text));
}

void CompanySettings::RaiseRequestedFailureIn(const std::wstring& path, std::wstring_view member) {
    // The file is loaded again on each call, so [Fail] is read as it stands now. An unreadable
    // file throws nothing.
    if (const std::optional<CompanySettings> settings = LoadIfReadable(path)) {
        settings->RaiseRequestedFailure(member);
    }
}

}  // namespace standin
