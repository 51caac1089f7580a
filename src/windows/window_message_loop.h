#pragma once

#include "windows/window_handle.h"

namespace rss::win {

// Runs the calling thread's messages, with the keyboard interface of a dialog for `window` (Tab,
// access keys), until `window` is destroyed. A WM_QUIT ends it too and is posted again for the
// enclosing loop.
void RunModalMessageLoop(const UniqueWindow& window);

}  // namespace rss::win
