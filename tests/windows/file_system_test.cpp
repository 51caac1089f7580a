/*
 * Runs FileSystem against real files in a folder of its own under the temporary folder, named with
 * the process id. Each test writes through the object under test, then checks what reads back,
 * what Win32 attributes or a second handle see, or which Failure comes out, whose number is the
 * HRESULT made from the Win32 error. SetUp removes any leftover folder before creating a fresh
 * one, and TearDown removes it through an extended-length path so the deep folders of the
 * long-path test go too.
 */
#include "windows/file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "automation/failure.h"
#include "windows/com_failure.h"
#include "windows/unique_handle.h"
#include "windows/unique_resource.h"
#include "windows/wide_text.h"

namespace rss::win {
namespace {

// FindFirstFileW reports failure as INVALID_HANDLE_VALUE rather than null, and its handles are
// closed with FindClose, so these traits give UniqueResource that value and that call.
struct FindHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { FindClose(handle); }
};
using UniqueFindHandle = UniqueResource<HANDLE, FindHandleTraits>;

// Removes a folder and everything in it; takes an extended-length path.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    // If the folder does not exist the search fails, the loop is skipped and the final
    // RemoveDirectoryW fails too, so this can be called on a folder that is not there.
    const UniqueFindHandle search(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (search) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                RemoveTree(path);
            } else {
                // DeleteFileW refuses read-only files, and tests leave read-only, hidden and
                // system files behind, so the attributes are reset first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search.Get(), &found));
    }
    RemoveDirectoryW(folder.c_str());
}

// A fresh folder under the temporary folder for each test.
class FileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1] = {};
        // GetTempPathW returns zero on failure; its result ends in a backslash, which is why the
        // folder name is appended without one.
        ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0u);
        folder_ = std::wstring(temp) + L"rss_file_system_test_" + std::to_wstring(GetCurrentProcessId());
        RemoveTree(L"\\\\?\\" + folder_);
        ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    }
    void TearDown() override { RemoveTree(L"\\\\?\\" + folder_); }

    Text PathOf(const std::wstring& name) const { return FromWide(folder_ + L"\\" + name); }
    // The file is created with plain attributes first and only then given the attributes under
    // test.
    void Make(const std::wstring& name, DWORD attributes) {
        files_.WriteAll(PathOf(name), "content");
        ASSERT_TRUE(SetFileAttributesW((folder_ + L"\\" + name).c_str(), attributes));
    }

    std::wstring folder_;
    FileSystem files_;
};

TEST_F(FileSystemTest, OnlyNormalFilesCount) {
    Make(L"plain.sql", FILE_ATTRIBUTE_NORMAL);
    Make(L"readonly.sql", FILE_ATTRIBUTE_READONLY);
    Make(L"archive.sql", FILE_ATTRIBUTE_ARCHIVE);
    Make(L"hidden.sql", FILE_ATTRIBUTE_HIDDEN);
    Make(L"system.sql", FILE_ATTRIBUTE_SYSTEM);
    ASSERT_TRUE(CreateDirectoryW((folder_ + L"\\folder.sql").c_str(), nullptr));

    // Read-only and archive files still count as normal; hidden or system files, folders, missing
    // paths and the empty path do not.
    const struct {
        const wchar_t* name;
        bool normal;
    } cases[] = {{L"plain.sql", true},   {L"readonly.sql", true}, {L"archive.sql", true},
                 {L"hidden.sql", false}, {L"system.sql", false},  {L"folder.sql", false},
                 {L"missing.sql", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(files_.IsNormalFile(PathOf(c.name)), c.normal) << ToUtf8(FromWide(c.name));
    }
    EXPECT_FALSE(files_.IsNormalFile(u""));
}

TEST_F(FileSystemTest, WriteThenReadGivesTheSameBytes) {
    const std::string bytes("line 1\r\nZeile 2 \xE4\xF6\xFC\r\n\0tail\xFF", 30);
    files_.WriteAll(PathOf(L"data.sql"), bytes);
    // The bytes include CR LF pairs, non-ASCII bytes and an embedded null, so any line-ending or
    // text translation on either side would show.
    EXPECT_EQ(files_.ReadAll(PathOf(L"data.sql")), bytes);
}

TEST_F(FileSystemTest, WriteReplacesLongerContent) {
    files_.WriteAll(PathOf(L"fix.log"), std::string(10000, 'a'));
    // The second, shorter write must cut the file down rather than overwrite only its start.
    files_.WriteAll(PathOf(L"fix.log"), "short");
    EXPECT_EQ(files_.ReadAll(PathOf(L"fix.log")), "short");
}

TEST_F(FileSystemTest, EmptyFileReadsAsNothing) {
    files_.WriteAll(PathOf(L"empty.sql"), "");
    EXPECT_TRUE(files_.IsNormalFile(PathOf(L"empty.sql")));
    EXPECT_EQ(files_.ReadAll(PathOf(L"empty.sql")), "");
}

TEST_F(FileSystemTest, LargeFileIsReadWhole) {
    // 3 MiB and 17 bytes with a different last byte, so a read that stops at a buffer boundary or
    // drops the tail is caught.
    std::string bytes(3 * 1024 * 1024 + 17, 'x');
    bytes.back() = 'y';
    files_.WriteAll(PathOf(L"large.sql"), bytes);
    EXPECT_EQ(files_.ReadAll(PathOf(L"large.sql")), bytes);
}

TEST_F(FileSystemTest, ReaderGivesThePiecesInOrderAndRewinds) {
    files_.WriteAll(PathOf(L"fix.sql"), "abcdefghij");
    const std::unique_ptr<rss::FileReader> reader = files_.OpenForReading(PathOf(L"fix.sql"));
    char buffer[4];
    std::string pieces;
    // Read fills at most the four-byte buffer and returns the count, with zero at the end: ten
    // bytes come as 4, 4 and 2.
    while (const std::size_t read = reader->Read(buffer)) {
        pieces += std::string(buffer, read) + "|";
    }
    EXPECT_EQ(pieces, "abcd|efgh|ij|");
    EXPECT_EQ(reader->Read(buffer), 0u);

    reader->Rewind();
    ASSERT_EQ(reader->Read(buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
}

TEST_F(FileSystemTest, OpenReaderLetsOthersReadButNotWrite) {
    files_.WriteAll(PathOf(L"fix.sql"), "SELECT 1;");
    {
        // While this reader lives, another read succeeds but a write fails with a sharing
        // violation; after the closing brace the reader is gone and the same write succeeds.
        const std::unique_ptr<rss::FileReader> reader = files_.OpenForReading(PathOf(L"fix.sql"));
        EXPECT_EQ(files_.ReadAll(PathOf(L"fix.sql")), "SELECT 1;");
        try {
            files_.WriteAll(PathOf(L"fix.sql"), "changed");
            FAIL() << "written while open for reading";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(),
                      static_cast<std::uint32_t>(HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)));
        }
    }
    files_.WriteAll(PathOf(L"fix.sql"), "changed");
    EXPECT_EQ(files_.ReadAll(PathOf(L"fix.sql")), "changed");
}

// What another process would find in the file now, while it may still be open for writing.
std::string BytesOnDisk(const std::wstring& path) {
    // FILE_SHARE_WRITE lets this handle open a file that a writer still holds open for writing.
    const UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (file && ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    return bytes;
}

TEST_F(FileSystemTest, AWriterEmptiesTheFileAndPutsEachWriteInItAtOnce) {
    files_.WriteAll(PathOf(L"fix.log"), std::string(5000, 'o'));
    const std::unique_ptr<rss::FileWriter> writer = files_.OpenForWriting(PathOf(L"fix.log"));
    // Opening the writer already empties the old 5000 bytes, before anything is written.
    EXPECT_EQ(BytesOnDisk(folder_ + L"\\fix.log"), "");
    writer->Write("first record\r\n");
    // Each Write must reach the file before it returns, since another handle sees it straight
    // away.
    EXPECT_EQ(BytesOnDisk(folder_ + L"\\fix.log"), "first record\r\n");
    writer->Write("second\r\n");
    EXPECT_EQ(BytesOnDisk(folder_ + L"\\fix.log"), "first record\r\nsecond\r\n");
    try {
        files_.WriteAll(PathOf(L"fix.log"), "another writer");
        FAIL() << "written by another while open for writing";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), static_cast<std::uint32_t>(HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)));
    }
}

TEST_F(FileSystemTest, AWriterIntoAMissingFolderFailsWithTheSystemText) {
    try {
        files_.OpenForWriting(PathOf(L"missing\\fix.log"));
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), static_cast<std::uint32_t>(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)));
    }
}

void ExpectWin32Failure(const Failure& failure, DWORD error) {
    EXPECT_EQ(failure.number(), static_cast<std::uint32_t>(HRESULT_FROM_WIN32(error)));
    // Besides the number, the description must be the system's text for the error and not empty,
    // so two empty strings cannot pass as equal.
    EXPECT_EQ(failure.description(), SystemMessage(error));
    EXPECT_FALSE(failure.description().empty());
}

TEST_F(FileSystemTest, ReadingAMissingFileFailsWithTheSystemText) {
    try {
        files_.ReadAll(PathOf(L"missing.sql"));
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        ExpectWin32Failure(failure, ERROR_FILE_NOT_FOUND);
    }
}

TEST_F(FileSystemTest, WritingIntoAMissingFolderFailsWithTheSystemText) {
    try {
        files_.WriteAll(PathOf(L"missing\\fix.log"), "x");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        ExpectWin32Failure(failure, ERROR_PATH_NOT_FOUND);
    }
}

TEST_F(FileSystemTest, WritingOverAFolderFails) {
    // A folder standing at the file's path makes the write fail with access denied.
    ASSERT_TRUE(CreateDirectoryW((folder_ + L"\\fix.log").c_str(), nullptr));
    try {
        files_.WriteAll(PathOf(L"fix.log"), "x");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        ExpectWin32Failure(failure, ERROR_ACCESS_DENIED);
    }
}

TEST_F(FileSystemTest, NonLatinNames) {
    const std::wstring name = L"Скрипт 日本語 Ölçü.sql";
    files_.WriteAll(PathOf(name), "SELECT 1;");
    EXPECT_TRUE(files_.IsNormalFile(PathOf(name)));
    EXPECT_EQ(files_.ReadAll(PathOf(name)), "SELECT 1;");
}

TEST_F(FileSystemTest, PathLongerThanMaxPath) {
    std::wstring folder = folder_;
    for (int level = 0; level < 3; ++level) {
        folder += L"\\" + std::wstring(100, static_cast<wchar_t>(L'a' + level));
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr));
    }
    const Text path = FromWide(folder + L"\\script.sql");
    ASSERT_GT(path.size(), static_cast<std::size_t>(MAX_PATH));

    files_.WriteAll(path, "SELECT 2;");
    EXPECT_TRUE(files_.IsNormalFile(path));
    EXPECT_EQ(files_.ReadAll(path), "SELECT 2;");
    // The same file reached through a relative step.
    const Text roundabout = FromWide(folder + L"\\..\\" + std::wstring(100, L'c') + L"\\script.sql");
    EXPECT_EQ(files_.ReadAll(roundabout), "SELECT 2;");
}

TEST_F(FileSystemTest, DecodeAnsiUsesTheAnsiCodePage) {
    EXPECT_EQ(files_.DecodeAnsi(""), u"");
    EXPECT_EQ(files_.DecodeAnsi("SELECT 'a';\r\n"), u"SELECT 'a';\r\n");
    // Bytes above 127 mean different characters in other ANSI code pages, so they are checked only
    // under code page 1252.
    if (GetACP() == 1252) {
        EXPECT_EQ(files_.DecodeAnsi("caf\xE9 \x80"), u"café €");
    }
}

}  // namespace
}  // namespace rss::win
