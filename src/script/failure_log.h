#pragma once

#include <memory>

#include "automation/text.h"
#include "platform/file_system.h"

namespace rss {

// The log of a run's failures, beside the script. It is made at the first failure, replacing an older
// log of that name, and every record goes to the file as it is made, so that a run that ends early
// leaves every whole record so far; a run without failures leaves an older log as it is. When the file
// cannot be opened or written, the run goes on and writing is tried once more at the end.
class FailureLog {
public:
    FailureLog(FileSystem& files, Text path) : files_(files), path_(std::move(path)) {}

    const Text& path() const { return path_; }

    // One record, as the report gains it. Failures to write are kept for Finish.
    void Add(TextView record);
    // Ends a log that has records with `ending`. `records` is every record of the run, for the one
    // more attempt when writing failed before. Raises the system's Failure when that fails too.
    void Finish(const Text& records, TextView ending);

private:
    FileSystem& files_;
    Text path_;
    std::unique_ptr<FileWriter> writer_;
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace rss
