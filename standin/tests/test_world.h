#pragma once

#include <string>
#include <vector>

#include "common/odbc.h"

namespace standin::test {

// The stand-in SQL server that the tests describe for themselves, with one login.
inline constexpr wchar_t kTestServer[] = L"STANDIN-TEST";
inline constexpr wchar_t kTestLogin[] = L"clerk";
inline constexpr wchar_t kTestLoginPassword[] = L"Clerk pass 1";

// The tests' own folder, beside the test program: "Z:\...\test-world" and the same folder as Linux sees
// it, which the SQLite driver needs. Wine maps Z: to the Linux root.
std::wstring WorldFolder();
std::wstring LinuxPath(const std::wstring& windows_path);
// Writes HKLM\...\SqlServers\STANDIN-TEST: databases under WorldFolder(), login clerk.
void DescribeTestServer();

struct UserSetup {
    std::wstring name;
    std::wstring password;
    int activity_counter = 0;
};

struct CompanySetup {
    std::wstring name;
    std::vector<UserSetup> users = {{L"Admin", L"", 0}};
    // "[Fail]" lines: "Member=0xNUMBER description".
    std::vector<std::wstring> failures;
    // Item and Customer with their rows; a company that a script fills from nothing has [User] alone.
    bool sample_tables = true;
    // Milliseconds each Execute waits before it runs, as on a slow server; none when 0.
    int execute_delay_ms = 0;
    // When not empty, only a statement that holds this text waits.
    std::wstring execute_delay_only = {};
};

inline CompanySetup WithUsers(std::vector<UserSetup> users, std::vector<std::wstring> failures = {}) {
    CompanySetup setup;
    setup.users = std::move(users);
    setup.failures = std::move(failures);
    return setup;
}

struct TestCompany {
    std::wstring file;           // the company file, a Windows path
    std::wstring database;       // ODBC connection string of its SQLite database
    std::wstring database_file;  // that database's file, a Windows path
};

// A fresh company: folder WorldFolder()\<name>, database company.db with Item, Customer and [User],
// company file <name>.ini describing STANDIN-TEST / <name> / clerk.
TestCompany CreateCompany(const CompanySetup& setup);

// One value of a one-row, one-column query on the company's database.
std::wstring QueryValue(const TestCompany& company, const std::wstring& sql);

// The journal of one test: a fresh file, named in HKCU while the object lives.
class JournalFile {
public:
    explicit JournalFile(const std::wstring& name);
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;
    ~JournalFile();

    std::vector<std::wstring> Lines() const;
    std::string Bytes() const;

private:
    std::wstring path_;
};

}  // namespace standin::test
