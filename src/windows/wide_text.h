#pragma once

#include <string>
#include <string_view>

#include "automation/text.h"

namespace rss::win {

// Text and wchar_t strings hold the same UTF-16 units on Windows; these copy between the two types.
std::wstring ToWide(TextView text);
Text FromWide(std::wstring_view wide);

}  // namespace rss::win
