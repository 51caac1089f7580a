// The progress that the run's thread and the progress thread share.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "fakes/fake_clock.h"
#include "fakes/fake_event_pump.h"
#include "fakes/fake_progress_thread.h"
#include "fakes/fake_progress_window.h"
#include "fakes/journal.h"
#include "script/run_progress.h"
#include "script/shared_run_progress.h"

namespace rss {
namespace {

using namespace std::chrono_literals;

// Statement n is published with n % 1000 thousandths, and every seventh statement fails after it was
// published: a state read half old and half new breaks the relation.
TEST(SharedRunProgressTest, TheProgressThreadReadsOnlyStatesThatTheRunPublished) {
    SharedRunProgress shared(u"fix.sql");
    constexpr std::size_t kStatements = 200000;
    std::atomic<bool> done{false};
    std::atomic<bool> reading{false};
    std::size_t torn = 0;
    std::size_t reads = 0;
    std::thread progress_thread([&] {
        std::size_t last = 0;
        while (!done.load()) {
            const RunProgress read = shared.Read();
            ++reads;
            const std::size_t failed = read.statement / 7;
            if (read.statement < last || read.failures > failed || read.failures + 1 < failed ||
                read.permille != static_cast<int>(read.statement % 1000) || read.script_name != u"fix.sql") {
                ++torn;
            }
            last = read.statement;
            reading = true;
        }
    });
    // The two threads overlap however the system schedules them.
    while (!reading.load()) {
        std::this_thread::yield();
    }
    for (std::size_t n = 1; n <= kStatements; ++n) {
        shared.PublishStatement(n, static_cast<int>(n % 1000));
        if (n % 7 == 0) {
            shared.PublishFailure();
        }
    }
    done = true;
    progress_thread.join();
    EXPECT_EQ(torn, 0u);
    EXPECT_GT(reads, 0u);
    EXPECT_EQ(shared.Read().statement, kStatements);
}

// A stop pressed on the progress thread, while the run's thread is inside a statement, is seen by the
// run at its next statement and not before.
TEST(SharedRunProgressTest, AStopFromTheProgressThreadIsSeenAtTheNextStatement) {
    auto journal = std::make_shared<fakes::Journal>();
    fakes::FakeProgressWindow window(journal);
    fakes::FakeProgressThread thread;
    fakes::FakeEventPump events;
    fakes::FakeClock clock;
    clock.StepEachReading(1000ms);
    RunProgressController progress(thread, window, events, clock, u"fix.sql", 100);

    ASSERT_TRUE(progress.BeforeStatement(1, 0));
    ASSERT_TRUE(progress.BeforeStatement(2, 50));
    std::thread([&] {
        thread.Tick();
        window.PressStop();
    }).join();
    EXPECT_TRUE(window.last().stopping);
    EXPECT_EQ(window.last().statement, 2u) << "Stop names the statement under way";
    EXPECT_FALSE(progress.BeforeStatement(3, 80));
    EXPECT_FALSE(progress.BeforeStatement(3, 80)) << "a stop request is not forgotten once read";
    progress.Close();
    EXPECT_FALSE(thread.running());
}

}  // namespace
}  // namespace rss
