#pragma once

#include "platform/progress_thread.h"

namespace rss::fakes {

// The progress thread, whose ticks come when the test says, on the test's thread.
class FakeProgressThread : public ProgressThread {
public:
    bool running() const { return work_ != nullptr; }
    // A tick of the thread's timer, while it runs.
    void Tick() {
        if (work_ != nullptr) {
            work_->Tick();
        }
    }

    void Start(ProgressThreadWork& work) override { work_ = &work; }
    void End() override {
        if (work_ != nullptr) {
            work_->Finish();
            work_ = nullptr;
        }
    }

private:
    ProgressThreadWork* work_ = nullptr;
};

}  // namespace rss::fakes
