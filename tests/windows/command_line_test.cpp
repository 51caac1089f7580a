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

struct CommandLineCase {
    const char* name;
    const wchar_t* command_line;
    const wchar_t* path;  // null: the current folder's path followed by `relative`
    const wchar_t* relative;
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

class ScriptPathFromCommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(ScriptPathFromCommandLineTest, GivesTheFullPathAfterTheProgram) {
    const CommandLineCase& c = GetParam();
    const std::wstring expected = c.path != nullptr ? c.path : CurrentFolder() + c.relative;
    EXPECT_EQ(ToWide(ScriptPathFromCommandLine(c.command_line)), expected);
}

const CommandLineCase kCommandLineCases[] = {
    {"NothingAfterTheProgram", L"RunSqlScript.exe", L"", nullptr},
    {"QuotedProgramAlone", L"\"C:\\Program Files\\RunSqlScript.exe\"  ", L"", nullptr},
    {"PlainPath", L"RunSqlScript.exe C:\\x\\fix.sql", L"C:\\x\\fix.sql", nullptr},
    {"QuotedProgramAndPath", L"\"C:\\P Q\\RunSqlScript.exe\" \"C:\\My Scripts\\fix.sql\"",
     L"C:\\My Scripts\\fix.sql", nullptr},
    {"BlanksWithoutQuotes", L"RunSqlScript.exe   C:\\My Scripts\\fix.sql  ", L"C:\\My Scripts\\fix.sql",
     nullptr},
    {"RelativePath", L"RunSqlScript.exe scripts\\fix.sql", nullptr, L"scripts\\fix.sql"},
    {"NoBlankAfterTheQuotedProgram", L"\"RunSqlScript.exe\"fix.sql", nullptr, L"fix.sql"},
    {"PathBeforeVariables", L"RunSqlScript.exe C:\\My Scripts\\fix.sql -v Db=x", L"C:\\My Scripts\\fix.sql",
     nullptr},
    {"QuotedPathHoldingTheSwitch", L"RunSqlScript.exe \"C:\\a -v b\\fix.sql\" -v Db=x",
     L"C:\\a -v b\\fix.sql", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         ScriptPathFromCommandLineTest,
                         testing::ValuesIn(kCommandLineCases),
                         [](const testing::TestParamInfo<CommandLineCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

struct VariablesCase {
    const char* name;
    const wchar_t* command_line;
    std::vector<std::pair<std::wstring, std::wstring>> variables;
};

void PrintTo(const VariablesCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ScriptVariablesFromCommandLineTest : public testing::TestWithParam<VariablesCase> {};

TEST_P(ScriptVariablesFromCommandLineTest, GivesTheVariablesAfterTheSwitch) {
    std::vector<std::pair<std::wstring, std::wstring>> found;
    for (const ScriptVariable& variable : ScriptVariablesFromCommandLine(GetParam().command_line)) {
        found.emplace_back(ToWide(variable.name), ToWide(variable.value));
    }
    EXPECT_EQ(found, GetParam().variables);
}

const VariablesCase kVariablesCases[] = {
    {"None", L"RunSqlScript.exe C:\\x\\fix.sql", {}},
    {"SqlcmdsForms",
     L"RunSqlScript.exe fix.sql -v A=1 B=\"value 2\"  C = \"x=y\" -v D=",
     {{L"A", L"1"}, {L"B", L"value 2"}, {L"C", L"x=y"}, {L"D", L""}}},
    {"SwitchInAQuotedPathIsNoSwitch", L"RunSqlScript.exe \"a -v B=1.sql\"", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         ScriptVariablesFromCommandLineTest,
                         testing::ValuesIn(kVariablesCases),
                         [](const testing::TestParamInfo<VariablesCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace rss::win
