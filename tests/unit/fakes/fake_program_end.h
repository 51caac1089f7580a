#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fakes/journal.h"
#include "platform/program_end.h"

namespace rss::fakes {

// Records the end and throws ProgramEnded, so that a test sees the end and nothing after it runs.
class FakeProgramEnd : public ProgramEnd {
public:
    explicit FakeProgramEnd(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    // The exit code of the end, if the program ended.
    std::optional<int> exit_code() const { return exit_code_; }

protected:
    void Terminate(int exit_code) override {
        exit_code_ = exit_code;
        journal_->Record(EventKind::kEnd, "End " + std::to_string(exit_code));
        throw ProgramEnded{exit_code};
    }

private:
    std::shared_ptr<Journal> journal_;
    std::optional<int> exit_code_;
};

// Runs `run`; the exit code when it ended the program, nothing when it returned.
inline std::optional<int> ExitCodeOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const ProgramEnded& ended) {
        return ended.exit_code;
    }
    return std::nullopt;
}

}  // namespace rss::fakes
