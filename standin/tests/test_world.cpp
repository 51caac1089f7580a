/*
 * Builds the files and registry values the tests run against under Wine. These are a test-world
 * folder beside the test program, a registered test SQL server with one hashed login, and per-test
 * companies. Each company is a SQLite database plus an .ini company file. Each test also gets a
 * journal file whose path is named in HKCU for as long as the JournalFile lives. WorldFolder must
 * run from the Z: drive, and LinuxPath turns its paths into the form the SQLite driver opens.
 */
#include "tests/test_world.h"

#include <windows.h>

#include <stdexcept>

#include "common/files.h"
#include "common/journal.h"
#include "common/registry.h"
#include "common/secrets.h"
#include "common/sql_servers.h"
#include "common/text.h"

namespace standin::test {
namespace {

// Cuts at the last backslash. A path with no backslash gives npos, and substr(0, npos) then
// returns the whole path.
std::wstring Folder(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\'));
}

// AppendToFile adds to a file, so the old file is deleted first, and a failed delete of an absent
// file is ignored. The text is written as UTF-8.
void WriteFileText(const std::wstring& path, const std::wstring& text) {
    ::DeleteFileW(path.c_str());
    if (!AppendToFile(path, ToUtf8(text))) {
        throw std::runtime_error("cannot write a test file");
    }
}

}  // namespace

std::wstring WorldFolder() {
    const std::wstring program = ModuleFileName(nullptr);
    // rfind with position 0 only tests the prefix: "Z:\build\t.exe" passes and "C:\t.exe" throws.
    if (program.rfind(L"Z:\\", 0) != 0) {
        throw std::runtime_error("the tests expect to run from Wine's Z: drive");
    }
    // CreateDirectoryW's result is ignored, so a folder left by an earlier run is reused.
    const std::wstring folder = Folder(program) + L"\\test-world";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// Expects a drive letter and colon first, as WorldFolder's paths have. It drops those two
// characters and flips backslashes: "Z:\w\a.db" becomes "/w/a.db".
std::wstring LinuxPath(const std::wstring& windows_path) {
    std::wstring path = windows_path.substr(2);
    for (wchar_t& c : path) {
        if (c == L'\\') {
            c = L'/';
        }
    }
    return path;
}

// The "{catalog}" placeholder is stored as written. The login's hash uses a fixed salt, so every
// run writes the same value.
void DescribeTestServer() {
    const std::wstring key = std::wstring(kSqlServersKey) + L"\\" + kTestServer;
    WriteRegistryText(
        HKEY_LOCAL_MACHINE, key, L"ConnectionString",
        L"DRIVER=SQLite3;Database=" + LinuxPath(WorldFolder()) + L"/{catalog}/company.db;NoCreat=1");
    WriteRegistryText(HKEY_LOCAL_MACHINE, key + L"\\Logins", kTestLogin,
                      MakePasswordHash(kTestLoginPassword, L"0123abcd"));
}

TestCompany CreateCompany(const CompanySetup& setup) {
    const std::wstring folder = WorldFolder() + L"\\" + setup.name;
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring database_path = folder + L"\\company.db";
    ::DeleteFileW(database_path.c_str());

    TestCompany company;
    company.database = L"DRIVER=SQLite3;Database=" + LinuxPath(database_path);
    // Unlike the server's connection string, this one has no NoCreat=1, and the database file was
    // deleted just before, so the connection starts from a new file.
    OdbcConnection database = OdbcConnection::Connect(company.database);
    company.database_file = database_path;
    if (setup.sample_tables) {
        database.Execute(
            L"CREATE TABLE Item (ItemCode TEXT PRIMARY KEY, Description TEXT, Price REAL, Quantity INTEGER)");
        database.Execute(
            L"INSERT INTO Item VALUES ('A100', 'Widget', 10.0, 50), ('A200', 'Gadget', 25.5, 20)");
        database.Execute(L"CREATE TABLE Customer (CustomerCode TEXT PRIMARY KEY, Name TEXT, City TEXT)");
        database.Execute(L"INSERT INTO Customer VALUES ('C001', 'Harbour Supplies', 'Portsmouth')");
    }
    database.Execute(
        L"CREATE TABLE [User] (UserName TEXT PRIMARY KEY, PasswordHash TEXT NOT NULL DEFAULT '', "
        L"ActivityCounter INTEGER NOT NULL DEFAULT 0)");
    for (const UserSetup& user : setup.users) {
        // A user without a password gets an empty hash, the form that DecideLogin treats as no
        // password. The other users get a hash with a fixed salt.
        const std::wstring hash = user.password.empty() ? L"" : MakePasswordHash(user.password, L"5a17");
        // SqlLiteral quotes the name and the hash, and the counter goes in as a number.
        database.Execute(L"INSERT INTO [User] VALUES (" + SqlLiteral(user.name) + L", " + SqlLiteral(hash) +
                         L", " + std::to_wstring(user.activity_counter) + L")");
    }

    company.file = folder + L"\\" + setup.name + L".ini";
    // The ExecuteDelay and ExecuteDelayOnly lines appear only when set. The login's password is
    // stored through ProtectPassword, not as plain text.
    std::wstring text =
        L"[Company]\nName=" + setup.name + L"\nDatabase=" + company.database + L"\n" +
        (setup.execute_delay_ms > 0 ? L"ExecuteDelay=" + std::to_wstring(setup.execute_delay_ms) + L"\n"
                                    : L"") +
        (setup.execute_delay_only.empty() ? L"" : L"ExecuteDelayOnly=" + setup.execute_delay_only + L"\n") +
        L"\n[CompanyFile]\nServerName=" + kTestServer + L"\nDatabase=" + setup.name + L"\nUserName=" +
        kTestLogin + L"\nPassword=" + ProtectPassword(kTestLoginPassword, L"77") + L"\n";
    // The [Fail] section is added only when there are failures, and each line is copied as given.
    if (!setup.failures.empty()) {
        text += L"\n[Fail]\n";
        for (const std::wstring& line : setup.failures) {
            text += line + L"\n";
        }
    }
    WriteFileText(company.file, text);
    return company;
}

// Opens a new connection each call. Marker texts stand for "not exactly one row and one column"
// and for NULL, so callers can compare the result as a string.
std::wstring QueryValue(const TestCompany& company, const std::wstring& sql) {
    const auto rows = OdbcConnection::Connect(company.database).Query(sql);
    if (rows.size() != 1 || rows[0].size() != 1) {
        return L"<not one value>";
    }
    return rows[0][0].value_or(L"<null>");
}

// Deletes any journal from an earlier run, then names this path in HKCU.
JournalFile::JournalFile(const std::wstring& name) : path_(WorldFolder() + L"\\" + name + L".journal") {
    ::DeleteFileW(path_.c_str());
    WriteRegistryText(HKEY_CURRENT_USER, kStandInKey, kJournalValue, path_);
}

// Removes only the registry value. The journal file stays on disk.
JournalFile::~JournalFile() {
    DeleteRegistryValue(HKEY_CURRENT_USER, kStandInKey, kJournalValue);
}

std::string JournalFile::Bytes() const {
    // A missing or unreadable file reads as empty.
    return ReadWholeFile(path_).value_or("");
}

// Splits on '\n' only, so any '\r' stays on its line. Text after the last '\n' is left out:
// "a\nb\nc" gives {"a", "b"}. The fallback text for bad UTF-8 has no line break, so it gives no
// lines.
std::vector<std::wstring> JournalFile::Lines() const {
    const std::wstring text = FromUtf8(Bytes()).value_or(L"<not UTF-8>");
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end = text.find(L'\n'); end != std::wstring::npos; end = text.find(L'\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace standin::test
