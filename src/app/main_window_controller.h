#pragma once

#include <cstdint>

#include "platform/main_window_view.h"

namespace rss {

class Program;

// The handlers of the "Run SQL Script" window's buttons.
class MainWindowController : public MainWindowEvents {
public:
    enum : std::int16_t { kBrowse = 0, kRun = 1, kClose = 2 };

    explicit MainWindowController(Program& program) : program_(program) {}

    void OnCommandClick(std::int16_t index) override;

private:
    void Browse();
    void Run();
    [[noreturn]] void Close();

    Program& program_;
};

}  // namespace rss
