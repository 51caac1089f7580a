/*
 * Provides the FileSystem interface through POSIX calls, turning each Text path into UTF-8. A
 * Descriptor owns every opened file and closes it when the reader, writer or enclosing scope ends.
 * A failing call throws a Failure that carries the errno value and its strerror text. Reader and
 * Writer each wrap one descriptor for streaming, while WriteAll opens, writes and closes in one
 * go; every way of opening for writing creates or truncates the file with mode 0644. DecodeAnsi
 * decodes bytes as Windows-1252.
 */
#include "posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "automation/failure.h"
#include "script/script_decoder.h"

namespace rss::bench {

namespace {

// The errno value becomes the failure's code, and strerror's message becomes its text.
Failure ErrnoFailure(int error) {
    return Failure(static_cast<std::uint32_t>(error), FromUtf8(std::strerror(error)));
}

// Owns one file descriptor.
class Descriptor {
public:
    // A negative value means there is nothing to close. Copying is deleted so that one owner
    // closes the file, and no move is declared, so Open returns by value only through C++17
    // guaranteed elision of the prvalue.
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

Descriptor Open(const Text& path, int flags) {
    // O_CLOEXEC keeps the descriptor from leaking into programs that a child process execs.
    const int fd = open(ToUtf8(path).c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw ErrnoFailure(errno);
    }
    return Descriptor(fd);
}

class Reader final : public FileReader {
public:
    explicit Reader(const Text& path) : file_(Open(path, O_RDONLY)) {}

    // Retries when a signal interrupts the read. It returns 0 at end of file and may return fewer
    // bytes than the buffer holds.
    std::size_t Read(std::span<char> buffer) override {
        for (;;) {
            const ssize_t count = read(file_.get(), buffer.data(), buffer.size());
            if (count >= 0) {
                return static_cast<std::size_t>(count);
            }
            if (errno != EINTR) {
                throw ErrnoFailure(errno);
            }
        }
    }

    // Seeks back to offset 0 so that the same descriptor can be read again from the start.
    void Rewind() override {
        if (lseek(file_.get(), 0, SEEK_SET) < 0) {
            throw ErrnoFailure(errno);
        }
    }

private:
    Descriptor file_;
};

// Loops because write may take only part of the bytes. EINTR is retried, and a zero return is
// thrown as EIO so the loop cannot spin forever.
void WriteWhole(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(file, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            throw ErrnoFailure(count < 0 ? errno : EIO);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

class Writer final : public FileWriter {
public:
    explicit Writer(const Text& path) : file_(Open(path, O_WRONLY | O_CREAT | O_TRUNC)) {}
    void Write(std::string_view bytes) override { WriteWhole(file_.get(), bytes); }

private:
    Descriptor file_;
};

class PosixFileSystem final : public FileSystem {
public:
    bool IsNormalFile(const Text& path) override {
        // stat follows symbolic links. A directory, a missing path or a failing stat all give
        // false.
        struct stat status {};
        return stat(ToUtf8(path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
    }
    std::unique_ptr<FileReader> OpenForReading(const Text& path) override {
        return std::make_unique<Reader>(path);
    }
    void WriteAll(const Text& path, std::string_view bytes) override {
        // The descriptor closes when this scope ends, even if WriteWhole throws.
        const Descriptor file = Open(path, O_WRONLY | O_CREAT | O_TRUNC);
        WriteWhole(file.get(), bytes);
    }
    std::unique_ptr<FileWriter> OpenForWriting(const Text& path) override {
        return std::make_unique<Writer>(path);
    }
    Text DecodeAnsi(std::string_view bytes) override { return DecodeWindows1252(bytes); }
};

}  // namespace

std::unique_ptr<FileSystem> MakePosixFileSystem() {
    return std::make_unique<PosixFileSystem>();
}

}  // namespace rss::bench
