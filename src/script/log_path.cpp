/*
 * Replaces the script's last four characters with ".log". Example: "x.sql" gives "x.log", while
 * "x.LOG" gives "x.LOG.log".
 */
#include "script/log_path.h"

namespace rss {

namespace {

constexpr TextView kLogExtension = u".log";

}  // namespace

Text LogPathFor(const Text& script_path) {
    const std::size_t cut = kLogExtension.size();
    if (script_path.size() >= cut &&
        EqualsIgnoringAsciiCase(TextView(script_path).substr(script_path.size() - cut), kLogExtension)) {
        return script_path + Text(kLogExtension);
    }
    const std::size_t kept = script_path.size() > cut ? script_path.size() - cut : 0;
    return script_path.substr(0, kept) + Text(kLogExtension);
}

}  // namespace rss
