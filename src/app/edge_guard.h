#pragma once

#include <exception>

#include "app/program.h"
#include "automation/failure.h"
#include "platform/program_end.h"

namespace rss {

// Runs `handler` at an edge where the system enters the core (the program's start, a window's or a
// dialog's event): any exception that it lets through shows the platform's error box and ends the
// program, as a failure that no routine catches does (FailureFromException says which failure). The
// program's own end passes through.
template <class Handler>
void GuardEdge(Program& program, Handler&& handler) {
    try {
        handler();
    } catch (const ProgramEnded&) {
        throw;
    } catch (...) {
        program.EndOnUncaughtFailure(FailureFromException(std::current_exception()));
    }
}

}  // namespace rss
