// The runner's core as the Run button drives it, natively: RunScript with a POSIX file system, no
// message boxes, pointer or windows (no progress thread, so a progress window that never shows, no
// messages to let through), and an in-process host over SQLite.
//
//   rss_bench_runner DATABASE SCRIPT      executes SCRIPT on the SQLite file DATABASE
//   rss_bench_runner --no-database SCRIPT the same with an Execute that does nothing
//
// Prints the message that a box would show and how many pieces were executed.

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "automation/failure.h"
#include "platform/message_boxes.h"
#include "platform/mouse_pointer.h"
#include "posix_file_system.h"
#include "script/run_script.h"
#include "sqlite_host.h"

namespace {

class PrintedBoxes final : public rss::MessageBoxes {
public:
    rss::Answer Show(rss::TextView text, rss::TextView, rss::Buttons, rss::Icon) override {
        std::printf("%s\n", rss::ToUtf8(text).c_str());
        return rss::Answer::kOk;
    }
};

class NoPointer final : public rss::MousePointer {
public:
    void SetHourglass() override {}
    void SetDefault() override {}
};

class NoMainWindow final : public rss::MainWindowView {
public:
    void ShowModal(rss::MainWindowEvents&) override {}
    void Unload() override {}
    rss::Text Label1Caption() const override { return {}; }
    void SetLabel1Caption(const rss::Text&) override {}
    void SetEnabled(bool) override {}
};

class NoProgressWindow final : public rss::ProgressWindowView {
public:
    void Show(const rss::RunProgress&, rss::ProgressWindowEvents&) override {}
    void Update(const rss::RunProgress&) override {}
    void Close() override {}
};

class NoProgressThread final : public rss::ProgressThread {
public:
    void Start(rss::ProgressThreadWork&) override {}
    void End() override {}
};

class NoEvents final : public rss::EventPump {
public:
    void LetPendingEventsThrough() override {}
};

class SteadyClock final : public rss::Clock {
public:
    std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATABASE|--no-database SCRIPT\n", argv[0]);
        return 2;
    }
    try {
        const std::string database = argv[1];
        rss::bench::SqliteHost host(database == "--no-database" ? std::string() : database);
        PrintedBoxes boxes;
        NoPointer pointer;
        const std::unique_ptr<rss::FileSystem> files = rss::bench::MakePosixFileSystem();
        NoMainWindow main_window;
        NoProgressWindow progress_window;
        NoProgressThread progress_thread;
        NoEvents events;
        SteadyClock clock;
        rss::RunScript(
            rss::FromUtf8(argv[2]), host.company(),
            {boxes, pointer, *files, main_window, progress_window, progress_thread, events, clock});
        std::printf("%zu pieces executed\n", host.executed());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
