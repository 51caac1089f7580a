#pragma once

#include <memory>

#include "platform/file_system.h"

namespace rss::bench {

// Files through POSIX calls, paths taken as UTF-8. Failures carry errno and its text. Text that is
// not UTF-8 is read as Windows-1252.
std::unique_ptr<FileSystem> MakePosixFileSystem();

}  // namespace rss::bench
