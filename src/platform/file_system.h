#pragma once

#include <string>
#include <string_view>

#include "automation/text.h"

namespace rss {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A normal file: not a folder, and on Windows neither hidden nor system.
    virtual bool IsNormalFile(const Text& path) = 0;
    // The file's bytes. Raises Failure with the system's number and text when it cannot be read.
    virtual std::string ReadAll(const Text& path) = 0;
    // Creates the file or replaces its content. Raises Failure when it cannot be written.
    virtual void WriteAll(const Text& path, std::string_view bytes) = 0;
    // Text in the system's ANSI code page.
    virtual Text DecodeAnsi(std::string_view bytes) = 0;
};

}  // namespace rss
