#pragma once

#include <string>

#include "automation/text.h"

namespace rss::win {

// `path` as the file functions take it: unchanged when shorter than MAX_PATH, otherwise made full
// and given the extended-length prefix (\\?\, or \\?\UNC\ for a share) that lifts the limit.
std::wstring FilePathForApi(TextView path);

}  // namespace rss::win
