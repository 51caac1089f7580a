#pragma once

#include "automation/object.h"
#include "automation/text.h"

namespace rss {

// The values that live for the whole run.
struct Globals {
    Text company_file_path;
    ObjectRef app_object;
    Text company_key;
    ObjectRef company_object;
};

}  // namespace rss
