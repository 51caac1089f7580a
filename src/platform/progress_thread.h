#pragma once

namespace rss {

// What the progress thread does: shows how far a run has got and takes its Stop, on a thread of its
// own, so that the window paints and answers while the run's thread waits in a long statement.
class ProgressThreadWork {
public:
    virtual ~ProgressThreadWork() = default;
    // Several times a second, on the progress thread.
    virtual void Tick() = 0;
    // Once, on the progress thread, as it ends.
    virtual void Finish() = 0;
};

// The thread that owns the progress window and its messages for the length of one run.
class ProgressThread {
public:
    virtual ~ProgressThread() = default;
    // Starts the thread, which does `work` until End. Raises Failure when the thread cannot start.
    virtual void Start(ProgressThreadWork& work) = 0;
    // Ends the thread, after its Finish, and returns once it is gone. Does nothing when none runs.
    virtual void End() = 0;
};

}  // namespace rss
