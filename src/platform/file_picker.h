#pragma once

#include "automation/text.h"

namespace rss {

// The open-file dialog. The filter is "description|pattern"; a cancel gives the empty text and no
// failure. The picked file must exist.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    virtual Text PickFileToOpen(TextView filter, TextView title) = 0;
};

}  // namespace rss
