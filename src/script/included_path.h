#pragma once

#include "automation/text.h"

namespace rss {

// The path of the file that `name` (from a :r line) stands for: as given when it is absolute (a drive,
// a root or a network share), otherwise taken from the folder of the script that names it, with its
// "." and ".." parts resolved so that one file has one path.
Text IncludedPath(const Text& including_script, TextView name);

// Whether two paths name the same file, as Windows compares them: without regard to the case of ASCII
// letters, "/" standing for "\".
bool SamePath(TextView a, TextView b);

}  // namespace rss
