#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "common/ini_file.h"

namespace standin {

// A company file: an INI file (ini_file.h) with
//   [Company]      Name, Database (ODBC connection string of the company database), Administrator
//                  (the administrator's user name, "Admin" when absent), ExecuteDelay (milliseconds
//                  that each Connection.Execute waits before it runs its statement, for tests of long
//                  runs; none when absent), ExecuteDelayOnly (a text: only a statement that holds it
//                  waits, for tests of one slow statement among quick ones)
//   [CompanyFile]  ServerName, Database, UserName, Password (protected, secrets.h): what
//                  CurrentCompanyFile reports
//   [Fail]         optional; "<Class>.<Member>=0xNUMBER description" makes that member fail
class CompanySettings {
public:
    // Throws DispatchError: kErrCompanyFileNotFound, or kErrCompanyFileUnreadable when the file is not
    // text in that form or names no database.
    static CompanySettings Load(const std::wstring& path);
    // The file as it stands now; nothing when it cannot be read.
    static std::optional<CompanySettings> LoadIfReadable(const std::wstring& path);

    std::wstring Value(std::wstring_view section, std::wstring_view key) const;
    const std::wstring& Path() const { return path_; }
    std::wstring DatabaseConnectionString() const { return Value(L"Company", L"Database"); }
    std::wstring Administrator() const;
    // What Connection.Execute waits before it runs `sql`.
    std::chrono::milliseconds ExecuteDelay(std::wstring_view sql) const;
    // Throws the failure that [Fail] asks of `member` ("Application.OpenCompany"), if any.
    void RaiseRequestedFailure(std::wstring_view member) const;
    // The same for the company file at `path`; a file that cannot be read asks for nothing.
    static void RaiseRequestedFailureIn(const std::wstring& path, std::wstring_view member);

private:
    CompanySettings(std::wstring path, IniFile file) : path_(std::move(path)), file_(std::move(file)) {}

    std::wstring path_;
    IniFile file_;
};

}  // namespace standin
