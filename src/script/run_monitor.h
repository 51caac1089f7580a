#pragma once

#include <cstddef>
#include <cstdint>

#include "automation/text.h"

namespace rss {

// What a run tells as it goes, and where it learns that it is to stop.
class RunMonitor {
public:
    virtual ~RunMonitor() = default;
    // Before statement `number` (from 1), whose piece starts at `position` of the script's text: false
    // stops the run there, before anything of that statement is done.
    virtual bool BeforeStatement(std::size_t number, std::uint64_t position) = 0;
    // The record of a statement that failed, as it is added to the report.
    virtual void Failed(TextView record) = 0;
    // After a statement that failed, whose piece ends at `end` of the script's text: false ends the run
    // there (a script in sqlcmd mode under :on error exit).
    virtual bool GoesOnAfterFailure(std::uint64_t /*end*/) { return true; }
};

}  // namespace rss
