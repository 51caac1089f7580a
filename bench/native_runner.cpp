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

#include "app/windowless.h"
#include "automation/failure.h"
#include "platform/message_boxes.h"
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
        rss::Windowless none;
        const std::unique_ptr<rss::FileSystem> files = rss::bench::MakePosixFileSystem();
        NoEvents events;
        SteadyClock clock;
        rss::RunScript(rss::FromUtf8(argv[2]), host.company(),
                       {boxes, none.pointer, *files, none.main_window, none.progress_window,
                        none.progress_thread, events, clock});
        std::printf("%zu pieces executed\n", host.executed());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
