/*
 * Checks ReadCommandLine on Windows. Each case must read without error, and the script and company
 * file paths must come out as full paths. Relative paths are resolved against the process's
 * current folder, and a path the command line does not give stays empty. Expected values are built
 * at run time because the current folder is known only then.
 */
#include "windows/command_line.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "windows/wide_text.h"

namespace rss::win {
namespace {

// The paths that a command line names, made full against the current folder; the words themselves are
// read by the portable ParseCommandLine, whose tests hold the rest.
struct CommandLineCase {
    // Also the name of the generated test.
    const char* name;
    const wchar_t* command_line;
    const wchar_t* script;  // null: the current folder's path followed by `relative_script`
    const wchar_t* relative_script;
    const wchar_t* company;  // the same for the company file
    const wchar_t* relative_company;
};

void PrintTo(const CommandLineCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

std::wstring CurrentFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::wstring text = folder;
    if (!text.empty() && text.back() != L'\\') {
        text += L'\\';
    }
    return text;
}

// An empty expected path stays empty, meaning the command line named no such file. Only null falls
// back to the current folder plus the relative part.
std::wstring Expected(const wchar_t* path, const wchar_t* relative) {
    return path != nullptr ? path : CurrentFolder() + relative;
}

class ReadCommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(ReadCommandLineTest, GivesFullPaths) {
    const CommandLineCase& c = GetParam();
    const CommandLine read = ReadCommandLine(c.command_line);
    // An empty error text is how ReadCommandLine reports success.
    EXPECT_EQ(read.error, Text());
    EXPECT_EQ(ToWide(read.script_path), Expected(c.script, c.relative_script));
    EXPECT_EQ(ToWide(read.company_file_path), Expected(c.company, c.relative_company));
}

// A null command line must read like one naming only the program. A quoted program name ends at
// its closing quote even with no blank after it, so the script name still follows. Unquoted paths
// containing blanks are taken whole with outer blanks dropped, and .. segments are folded away.
const CommandLineCase kCommandLineCases[] = {
    {"NothingAfterTheProgram", L"RunSqlScript.exe", L"", nullptr, L"", nullptr},
    {"NoCommandLine", nullptr, L"", nullptr, L"", nullptr},
    {"QuotedProgramAlone", L"\"C:\\Program Files\\RunSqlScript.exe\"  ", L"", nullptr, L"", nullptr},
    {"PlainPath", L"RunSqlScript.exe C:\\x\\fix.sql", L"C:\\x\\fix.sql", nullptr, L"", nullptr},
    {"QuotedProgramAndPath", L"\"C:\\P Q\\RunSqlScript.exe\" \"C:\\My Scripts\\fix.sql\"",
     L"C:\\My Scripts\\fix.sql", nullptr, L"", nullptr},
    {"BlanksWithoutQuotes", L"RunSqlScript.exe   C:\\My Scripts\\fix.sql  ", L"C:\\My Scripts\\fix.sql",
     nullptr, L"", nullptr},
    {"RelativePath", L"RunSqlScript.exe scripts\\fix.sql", nullptr, L"scripts\\fix.sql", L"", nullptr},
    {"NoBlankAfterTheQuotedProgram", L"\"RunSqlScript.exe\"fix.sql", nullptr, L"fix.sql", L"", nullptr},
    {"DotsResolved", L"RunSqlScript.exe C:\\x\\y\\..\\fix.sql", L"C:\\x\\fix.sql", nullptr, L"", nullptr},
    {"CompanyFile", L"RunSqlScript.exe C:\\x\\fix.sql /run /company \"D:\\Books\\Other Co.smc\"",
     L"C:\\x\\fix.sql", nullptr, L"D:\\Books\\Other Co.smc", nullptr},
    {"RelativeCompanyFile", L"RunSqlScript.exe /company books\\Other.smc", L"", nullptr, nullptr,
     L"books\\Other.smc"},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         ReadCommandLineTest,
                         testing::ValuesIn(kCommandLineCases),
                         [](const testing::TestParamInfo<CommandLineCase>& param_info) {
                             // Each case's name becomes the test name, so names must be unique and
                             // use only letters, digits or underscores.
                             return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace rss::win
