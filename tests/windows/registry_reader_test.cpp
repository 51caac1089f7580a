/*
 * Tests the registry reader component, created through ObjectFactory and called by member name
 * with every argument by reference, as the program calls it. Each test starts from an empty test
 * key, writes values there directly, and reads them back through ReadRegistryString, which puts
 * the text in its fourth argument. The tests cover non-Latin text, blanks, expansion of
 * REG_EXPAND_SZ, empty text for missing, wrong-type or empty values, long values, member names in
 * any case, and an unknown member failing with DISP_E_UNKNOWNNAME.
 */
#include "windows/registry_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "automation/failure.h"
#include "windows/object_factory.h"
#include "windows/registry_key.h"

namespace rss::win {
namespace {

// The hive is passed as a signed 32-bit argument, so the unsigned constant is cast to fit.
constexpr std::int32_t kCurrentUser = static_cast<std::int32_t>(0x80000001U);
constexpr wchar_t kTestKey[] = L"Software\\RunSqlScriptTests\\RegistryReader";

// A key of its own under HKEY_CURRENT_USER, removed before and after each test.
class RegistryReaderTest : public testing::Test {
protected:
    void SetUp() override {
        // The tree is deleted first, so values left behind by an aborted earlier run cannot change
        // a result.
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
        HKEY created = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &created, nullptr),
                  ERROR_SUCCESS);
        // key_ owns the handle, so TearDown closes it before deleting the tree.
        key_.Reset(created);
    }
    void TearDown() override {
        key_.Reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    }

    void WriteString(const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
        // The byte count includes the terminating null. For example, "   " is written as (3 + 1) ×
        // 2 = 8 bytes.
        ASSERT_EQ(RegSetValueExW(key_.Get(), name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

    // Reads as the program does: through the component, every argument by reference.
    Text Read(Text key, Text value_name, Text previous = u"previous") {
        // The hive is copied into a local because ByRef needs a variable to refer to.
        std::int32_t hive = kCurrentUser;
        reader_.Call(u"ReadRegistryString", {Argument::ByRef(hive), Argument::ByRef(key),
                                             Argument::ByRef(value_name), Argument::ByRef(previous)});
        // previous starts as "previous", so a reader that left the argument untouched would show
        // up instead of passing as empty text.
        return previous;
    }

    // The same path as kTestKey, held as Text because that is the type the reader takes.
    const Text test_key_ = u"Software\\RunSqlScriptTests\\RegistryReader";
    UniqueHkey key_;
    ObjectFactory factory_;
    ObjectRef reader_ = factory_.CreateRegistryReader();
};

TEST_F(RegistryReaderTest, ReadsTextValue) {
    WriteString(L"LastCompanyFile", L"C:\\Stockmere\\Firmen\\Müller & Söhne – Каталог.dat");
    EXPECT_EQ(Read(test_key_, u"LastCompanyFile"), u"C:\\Stockmere\\Firmen\\Müller & Söhne – Каталог.dat");
}

TEST_F(RegistryReaderTest, BlanksAreKept) {
    WriteString(L"LastCompanyFile", L"   ");
    EXPECT_EQ(Read(test_key_, u"LastCompanyFile"), u"   ");
}

TEST_F(RegistryReaderTest, ExpandableTextIsExpanded) {
    SetEnvironmentVariableW(L"RSS_TEST_FOLDER", L"D:\\Daten");
    WriteString(L"LastCompanyFile", L"%RSS_TEST_FOLDER%\\firma.dat", REG_EXPAND_SZ);
    EXPECT_EQ(Read(test_key_, u"LastCompanyFile"), u"D:\\Daten\\firma.dat");
}

// A DWORD value, an empty string, a missing value and a missing key each overwrite "previous" with
// empty text.
TEST_F(RegistryReaderTest, MissingOrUnreadableValueGivesEmptyText) {
    const DWORD number = 7;
    ASSERT_EQ(RegSetValueExW(key_.Get(), L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                             sizeof number),
              ERROR_SUCCESS);
    WriteString(L"Empty", L"");

    EXPECT_EQ(Read(test_key_, u"LastCompanyFile"), u"");
    EXPECT_EQ(Read(test_key_ + u"\\Missing", u"LastCompanyFile"), u"");
    EXPECT_EQ(Read(test_key_, u"Number"), u"");
    EXPECT_EQ(Read(test_key_, u"Empty"), u"");
}

// Checks that 5003 characters come back whole, not just the front of the value.
TEST_F(RegistryReaderTest, LongValueIsReadWhole) {
    std::wstring text(5000, L'x');
    text += L"end";
    WriteString(L"Long", text);
    EXPECT_EQ(Read(test_key_, u"Long"), Text(5000, u'x') + u"end");
}

TEST_F(RegistryReaderTest, MemberNameIgnoresCase) {
    WriteString(L"LastCompanyFile", L"C:\\a.dat");
    std::int32_t hive = kCurrentUser;
    Text key = test_key_;
    Text name = u"LastCompanyFile";
    Text path;
    reader_.Call(u"readREGISTRYstring",
                 {Argument::ByRef(hive), Argument::ByRef(key), Argument::ByRef(name), Argument::ByRef(path)});
    EXPECT_EQ(path, u"C:\\a.dat");
}

// An unknown member name throws a Failure whose number is DISP_E_UNKNOWNNAME.
TEST_F(RegistryReaderTest, UnknownMemberFails) {
    try {
        reader_.Call(u"ReadRegistryNumber");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), static_cast<std::uint32_t>(DISP_E_UNKNOWNNAME));
    }
}

}  // namespace
}  // namespace rss::win
