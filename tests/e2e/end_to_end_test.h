#pragma once

// What every end-to-end test shares: a company of its own made the way Stockmere leaves one
// (LastCompanyFile), the stand-ins' journal, the program under test, and the check that no host
// server outlives the test.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/journal.h"
#include "desktop.h"
#include "output.h"
#include "standin_world.h"
#include "tests/test_names.h"
#include "tests/test_world.h"
#include "user_session.h"

namespace e2e {

// The tests speak the driver's language: its steps, windows and ids.
using namespace drive;

// Prints texts of the program readably in assertion messages.
inline std::string Printable(const std::wstring& text) {
    return Utf8(text);
}

// Whether the program under test is a 64-bit one (the tests are built for the program's machine).
inline constexpr bool kProgramIs64Bit = sizeof(void*) == 8;

// The build folder that holds RunSqlScript.exe: <build>\tests\e2e\<test>.exe stands three levels down.
inline std::wstring BuildFolder() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    for (int level = 0; level < 3; ++level) {
        path.resize(path.find_last_of(L'\\'));
    }
    return path;
}

using standin::test::CompanySetup;
using standin::test::TestCompany;
using standin::test::UserSetup;

class EndToEndTest : public testing::Test {
protected:
    void SetUp() override {
        name_ = standin::test::CurrentTestName();
        saved_last_company_file_ = LastCompanyFile();
        standin::test::DescribeTestServer();
        journal_.emplace(name_);
    }

    void TearDown() override {
        session_.reset();
        if (!WaitForHostServerEnd()) {
            ADD_FAILURE() << "the host server was left running after the program ended";
            StopHostServer(BuildFolder() + L"\\standin\\standin_host.exe");
        }
        journal_.reset();
        SetLastCompanyFile(saved_last_company_file_);
    }

    // A fresh company named after the test, made the one Stockmere used last.
    TestCompany MakeCompany(CompanySetup setup = {}) {
        setup.name = name_;
        company_ = standin::test::CreateCompany(setup);
        SetLastCompanyFile(company_.file);
        return company_;
    }

    // RunSqlScript.exe of this build, started as a user starts it, with `arguments` after its name.
    UserSession& Start(const std::wstring& arguments = {},
                       UserSession::Output output = UserSession::Output::kNone) {
        return session_.emplace(BuildFolder() + L"\\RunSqlScript.exe", std::wstring(), arguments, output);
    }
    UserSession& session() { return *session_; }

    // The program has ended by itself within the timeout, with this exit code.
    void ExpectEnds(DWORD exit_code) {
        const std::optional<DWORD> ended = session_->WaitForExit();
        ASSERT_TRUE(ended.has_value()) << "the program did not end";
        EXPECT_EQ(*ended, exit_code);
    }

    // Presses the button of a box or dialog, then notes every window the program shows until it ends.
    std::set<HWND> PressAndWatchTheEnd(HWND window, int button_id) {
        std::set<HWND> seen;
        Click(ChildById(window, button_id));
        WaitUntil([&] {
            for (HWND shown : TopWindows(session_->process_id())) {
                seen.insert(shown);
            }
            return !session_->IsRunning();
        });
        return seen;
    }

    std::vector<std::wstring> Journal() const { return journal_->Lines(); }

    // The journal's lines that hold `part`.
    std::vector<std::wstring> JournalLinesWith(const std::wstring& part) const {
        std::vector<std::wstring> found;
        for (const std::wstring& line : Journal()) {
            if (line.find(part) != std::wstring::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::wstring Query(const std::wstring& sql) const { return standin::test::QueryValue(company_, sql); }

    // The company file's path as the journal quotes it.
    std::wstring QuotedCompanyFile() const { return standin::QuoteText(company_.file); }

    // The start-up's journal as far as the main window: the host started, the company opened with
    // the given credentials' journal notes, and looked up.
    std::vector<std::wstring> OpenedJournal(const std::wstring& user = L"\"\"",
                                            const std::wstring& password = L"matched") const {
        return {L"host Application#1 created", L"host Application#1 BeginApplication method|get() -> ok",
                L"host Application#1 OpenCompany method|get(BSTR&:" + QuotedCompanyFile() +
                    L", BSTR:\"\", BSTR&:" + user + L", BSTR&:" + password + L") -> BSTR:\"SM1\"",
                L"host Company#1 created",
                L"host Application#1 company method|get(BSTR&:\"SM1\") -> DISPATCH:Company#1"};
    }

    std::wstring name_;
    TestCompany company_;

private:
    std::optional<std::wstring> saved_last_company_file_;
    std::optional<standin::test::JournalFile> journal_;
    std::optional<UserSession> session_;
};

}  // namespace e2e
