#pragma once

#include <windows.h>

#include "automation/text.h"

namespace rss::win {

// The window's text whole, whatever its length; the empty text for no window.
Text WindowText(HWND window);
void PutWindowText(HWND window, TextView text);

}  // namespace rss::win
