#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "automation/text.h"

namespace rss {

// One file open for reading, read from the front in pieces, so that a large file never has to be
// held whole.
class FileReader {
public:
    virtual ~FileReader() = default;

    // Fills the front of `buffer` with the next bytes and returns how many; 0 only at the end. Raises
    // Failure with the system's number and text when the file cannot be read.
    virtual std::size_t Read(std::span<char> buffer) = 0;
    // Goes back to the first byte. Raises Failure like Read.
    virtual void Rewind() = 0;
};

// One file open for writing from its start. What is written goes to the system at once, so that it
// is in the file whenever the program ends.
class FileWriter {
public:
    virtual ~FileWriter() = default;

    // Appends `bytes`. Raises Failure with the system's number and text when they cannot be written.
    virtual void Write(std::string_view bytes) = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A normal file: not a folder, and on Windows neither hidden nor system.
    virtual bool IsNormalFile(const Text& path) = 0;
    // Opens the file for reading; it stays open, and others cannot write it, until the reader is
    // gone. Raises Failure with the system's number and text when it cannot be opened.
    virtual std::unique_ptr<FileReader> OpenForReading(const Text& path) = 0;
    // Creates the file or replaces its content. Raises Failure when it cannot be written.
    virtual void WriteAll(const Text& path, std::string_view bytes) = 0;
    // Creates the file or empties it, and keeps it open for writing, and closed to other writers,
    // until the writer is gone. Raises Failure when it cannot be opened so.
    virtual std::unique_ptr<FileWriter> OpenForWriting(const Text& path) = 0;
    // Text in the system's ANSI code page. A byte below 0x30 (blanks, line breaks, most punctuation)
    // is a whole character in every such code page, so long text may be handed in parts cut after one.
    virtual Text DecodeAnsi(std::string_view bytes) = 0;
};

}  // namespace rss
