/*
 * The mouse pointer remembers whether the hourglass is showing and journals every change. A test
 * can then check the final state and where each change falls among the other journaled events.
 */
#pragma once

#include <memory>

#include "fakes/journal.h"
#include "platform/mouse_pointer.h"

namespace rss::fakes {

class FakeMousePointer : public MousePointer {
public:
    explicit FakeMousePointer(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    bool hourglass() const { return hourglass_; }

    void SetHourglass() override {
        hourglass_ = true;
        journal_->Record(EventKind::kPointer, "Pointer Hourglass");
    }
    void SetDefault() override {
        hourglass_ = false;
        journal_->Record(EventKind::kPointer, "Pointer Default");
    }

private:
    std::shared_ptr<Journal> journal_;
    bool hourglass_ = false;
};

}  // namespace rss::fakes
