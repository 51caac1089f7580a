#pragma once

#include <cstdint>

#include "automation/text.h"

namespace rss {

class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    // The window has been made and is about to show.
    virtual void OnLoad() = 0;
    // The Click of button `index`: 0 Browse, 1 Run, 2 Close.
    virtual void OnCommandClick(std::int16_t index) = 0;
    // A file dropped on the window, by its full path.
    virtual void OnFileDropped(const Text& path) = 0;
};

// The "Run SQL Script" window.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // Shows the window modally with no owner; returns when it is gone.
    virtual void ShowModal(MainWindowEvents& events) = 0;
    // Removes the window from the screen; the caller's handler goes on.
    virtual void Unload() = 0;
    // A Click of button `index` as the user's would come, handled once the window is on the screen and
    // takes input.
    virtual void PostClick(std::int16_t index) = 0;
    virtual Text Label1Caption() const = 0;
    virtual void SetLabel1Caption(const Text& caption) = 0;
    // A disabled window takes no input, as under a modal dialog, but answers the system and repaints;
    // enabled again, it has the focus back where it was.
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace rss
