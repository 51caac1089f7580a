/*
 * Streams failure records to a log file opened lazily on the first Add. After any failure to open
 * or write, it stops streaming and lets Finish write every record in one go through WriteAll.
 */
#include "script/failure_log.h"

#include <string>

#include "automation/failure.h"

namespace rss {

void FailureLog::Add(TextView record) {
    if (failed_) {
        return;
    }
    try {
        if (!started_) {
            started_ = true;
            writer_ = files_.OpenForWriting(path_);
        }
        writer_->Write(ToUtf8(record));
    } catch (const Failure&) {
        // Once this is set, later records are skipped, and Finish writes the whole run's records
        // instead of the ending alone.
        failed_ = true;
        writer_.reset();
    }
}

void FailureLog::Finish(const Text& records, TextView ending) {
    if (records.empty()) {
        return;
    }
    if (!failed_ && writer_) {
        try {
            writer_->Write(ToUtf8(ending));
            writer_.reset();
            return;
        } catch (const Failure&) {
            // A failed ending leaves the file short, so the whole text is written again below.
            writer_.reset();
        }
    }
    std::string bytes = ToUtf8(records);
    bytes += ToUtf8(ending);
    files_.WriteAll(path_, bytes);
}

}  // namespace rss
