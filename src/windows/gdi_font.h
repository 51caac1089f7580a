#pragma once

#include "windows/gdi_object.h"

namespace rss::win {

enum class FontWeight { kRegular, kBold };

// The windows' font, "MS Sans Serif" 8.25 pt, at `dpi`.
UniqueFont CreateFormFont(int dpi, FontWeight weight);

}  // namespace rss::win
