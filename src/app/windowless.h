#pragma once

#include "platform/main_window_view.h"
#include "platform/mouse_pointer.h"
#include "platform/progress_thread.h"
#include "platform/progress_window_view.h"

namespace rss {

// What a run asks of the screen when nothing may show (/quiet): a main window, a progress window, its
// thread and a mouse pointer that are not there.
struct Windowless {
    struct NoMainWindow final : MainWindowView {
        void ShowModal(MainWindowEvents&) override {}
        void Unload() override {}
        void PostClick(std::int16_t) override {}
        Text Label1Caption() const override { return {}; }
        void SetLabel1Caption(const Text&) override {}
        void SetEnabled(bool) override {}
    };
    struct NoProgressWindow final : ProgressWindowView {
        void Show(const RunProgress&, ProgressWindowEvents&) override {}
        void Update(const RunProgress&) override {}
        void Close() override {}
    };
    struct NoProgressThread final : ProgressThread {
        void Start(ProgressThreadWork&) override {}
        void End() override {}
    };
    struct NoMousePointer final : MousePointer {
        void SetHourglass() override {}
        void SetDefault() override {}
    };

    NoMainWindow main_window;
    NoProgressWindow progress_window;
    NoProgressThread progress_thread;
    NoMousePointer pointer;
};

}  // namespace rss
