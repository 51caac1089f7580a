/*
 * Checks IniFile::Parse on raw bytes. Sections and keys are found whatever the case of their
 * names, and a value keeps everything after the first '='. UTF-8 and UTF-16 input both read, and
 * malformed text is refused.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

TEST(IniFileTest, ReadsSectionsAndEntries) {
    const auto file = IniFile::Parse(
        "\xEF\xBB\xBF; comment\r\n[Company]\r\nName = Sample\r\nDatabase=DRIVER=SQLite3;Database=/x/c.db\r\n"
        "\r\n[fail]\n# comment\nApplication.company=0x80040304 No such company.\nCompany.DAL=");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Value(L"company", L"NAME"), L"Sample");
    EXPECT_EQ(file->Value(L"Company", L"Database"), L"DRIVER=SQLite3;Database=/x/c.db");
    EXPECT_EQ(file->Value(L"Company", L"Missing"), std::nullopt);
    EXPECT_EQ(file->Value(L"Fail", L"Name"), std::nullopt);
    const std::vector<std::pair<std::wstring, std::wstring>> failures = {
        {L"Application.company", L"0x80040304 No such company."}, {L"Company.DAL", L""}};
    EXPECT_EQ(file->Entries(L"Fail"), failures);
}

TEST(IniFileTest, ReadsUtf8AndUtf16Text) {
    EXPECT_EQ(IniFile::Parse("[A]\nName=Caf\xC3\xA9")->Value(L"A", L"Name"), L"Caf\u00e9");
    // The explicit length of 16 keeps the embedded zero bytes of the UTF-16 text instead of ending
    // the string at the first one.
    const std::string utf16("\xFF\xFE[\0A\0]\0\n\0K\0=\0\xE9\0", 16);
    EXPECT_EQ(IniFile::Parse(utf16)->Value(L"A", L"K"), L"\u00e9");
}

TEST(IniFileTest, RefusesWhatIsNotAnIniFile) {
    EXPECT_FALSE(IniFile::Parse("[Company\nName=x").has_value());
    EXPECT_FALSE(IniFile::Parse("just a line").has_value());
    // The last value ends in a UTF-8 lead byte with no continuation byte, which is not valid
    // UTF-8.
    EXPECT_FALSE(IniFile::Parse("[A]\nName=\xC3").has_value());
}

}  // namespace
}  // namespace standin
