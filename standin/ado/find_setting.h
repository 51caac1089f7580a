#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/connection_string.h"

namespace standin {

// The value of `keyword` among the settings of a connection string (rss::ParseConnectionString),
// keywords compared as Windows compares names, without regard to case; the last occurrence wins.
std::optional<std::wstring> FindSetting(const rss::ConnectionSettings& settings, std::wstring_view keyword);

}  // namespace standin
