#pragma once

#include <cstdint>

#include "automation/text.h"

namespace rss {

class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    // The Click of button `index`: 0 Browse, 1 Run, 2 Close.
    virtual void OnCommandClick(std::int16_t index) = 0;
};

// The "Run SQL Script" window.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // Shows the window modally with no owner; returns when it is gone.
    virtual void ShowModal(MainWindowEvents& events) = 0;
    // Removes the window from the screen; the caller's handler goes on.
    virtual void Unload() = 0;
    virtual Text Label1Caption() const = 0;
    virtual void SetLabel1Caption(const Text& caption) = 0;
};

}  // namespace rss
