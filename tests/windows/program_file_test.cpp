// RunSqlScript.exe as a file: what its properties show and what its header tells Windows. The tests are
// built for the same machine as the program beside them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::wstring ProgramPath() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L'\\')) + L"\\RunSqlScript.exe";
}

TEST(ProgramFileTest, ItsPropertiesShowTheProjectsVersion) {
    const std::wstring program = ProgramPath();
    DWORD ignored = 0;
    std::vector<BYTE> info(GetFileVersionInfoSizeW(program.c_str(), &ignored));
    ASSERT_FALSE(info.empty()) << "no version information";
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));

    void* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &fixed, &length));
    const auto* numbers = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    const std::wstring numbered = std::to_wstring(HIWORD(numbers->dwFileVersionMS)) + L"." +
                                  std::to_wstring(LOWORD(numbers->dwFileVersionMS)) + L"." +
                                  std::to_wstring(HIWORD(numbers->dwFileVersionLS)) + L"." +
                                  std::to_wstring(LOWORD(numbers->dwFileVersionLS));
    EXPECT_EQ(numbered, L"" RSS_PROJECT_VERSION ".0");
    for (const wchar_t* name : {L"FileVersion", L"ProductVersion"}) {
        void* text = nullptr;
        ASSERT_TRUE(VerQueryValueW(
            info.data(), (std::wstring(L"\\StringFileInfo\\040904B0\\") + name).c_str(), &text, &length));
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(text)), L"" RSS_PROJECT_VERSION ".0") << name;
    }
}

// No time stamp, so that two builds of one commit give the same bytes; large-address-aware, so that a
// 32-bit program has 4 GB of address space.
TEST(ProgramFileTest, ItsHeaderHasNoTimeStampAndTheLargeAddressFlag) {
    std::ifstream file(ProgramPath().c_str(), std::ios::binary);
    std::vector<char> bytes(4096);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file) << "cannot read the program";
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, bytes.data(), sizeof dos);
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    IMAGE_FILE_HEADER header;
    std::memcpy(&header, bytes.data() + dos.e_lfanew + sizeof(DWORD), sizeof header);
    EXPECT_EQ(header.TimeDateStamp, 0u);
    EXPECT_NE(header.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE, 0);
}

}  // namespace
