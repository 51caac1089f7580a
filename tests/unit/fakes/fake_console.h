/*
 * A Console that keeps each written line, in order, for tests to read through lines(). It also
 * journals each line as a quoted "Console" event, so a test can order console output against other
 * events in the shared Journal.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/text.h"
#include "fakes/journal.h"
#include "platform/console.h"

namespace rss::fakes {

// Records every line written to the console.
class FakeConsole : public Console {
public:
    explicit FakeConsole(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    const std::vector<Text>& lines() const { return lines_; }

    void WriteLine(TextView line) override {
        lines_.emplace_back(line);
        journal_->Record(EventKind::kConsole, "Console " + Quoted(line));
    }

private:
    std::shared_ptr<Journal> journal_;
    std::vector<Text> lines_;
};

}  // namespace rss::fakes
