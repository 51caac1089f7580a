#pragma once

#include <chrono>
#include <cstddef>

#include "automation/text.h"

namespace rss {

// How far a run has got.
struct RunProgress {
    // The script's file name, without its folder.
    Text script_name;
    // The share of the script's text that the statements so far cover, in thousandths.
    int permille = 0;
    // The number of the statement under way, from 1.
    std::size_t statement = 0;
    std::size_t failures = 0;
    std::chrono::seconds elapsed{0};
    // Stop was asked for: the statement under way finishes, and no other runs.
    bool stopping = false;
};

class ProgressWindowEvents {
public:
    virtual ~ProgressWindowEvents() = default;
    // The Stop button, Esc, or the window's close box.
    virtual void OnStop() = 0;
};

// The small window that shows a long run's progress over the main window, with a Stop button. It
// belongs to the progress thread: every call comes on that thread, and so does Stop.
class ProgressWindowView {
public:
    virtual ~ProgressWindowView() = default;
    // Shows the window without waiting; `events` hears of Stop until Close.
    virtual void Show(const RunProgress& progress, ProgressWindowEvents& events) = 0;
    virtual void Update(const RunProgress& progress) = 0;
    virtual void Close() = 0;
};

}  // namespace rss
