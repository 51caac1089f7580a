#pragma once

#include <new>

namespace rss {

template <class Handler>
void GuardEvent(Program& program, Handler&& handler) {
    try {
        handler();
    } catch (const Failure& failure) {
        program.EndOnUncaughtFailure(failure);
    } catch (const std::bad_alloc&) {
        program.EndOnUncaughtFailure(Failure(7, u"Out of memory"));
    }
}

}  // namespace rss
