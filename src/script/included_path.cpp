/*
 * Resolves a :r name one separator-delimited part at a time, appending each part to the including
 * script's folder. "." and empty parts are dropped, and ".." removes the folder's last part where
 * GoUp allows it; SamePath then compares the results.
 */
#include "script/included_path.h"

namespace rss {

namespace {

bool IsSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

bool IsAbsolute(TextView name) {
    // A leading separator covers both a root and a \\server share, and a colon in second place
    // marks a drive such as C:.
    return (!name.empty() && IsSeparator(name.front())) || (name.size() >= 2 && name[1] == u':');
}

// Drops the last part of `folder` (which ends in a separator); false when it is a root, a share's
// name or a ".." itself.
bool GoUp(Text& folder) {
    // end indexes the trailing separator, and start is the separator before the last part.
    // Example: "a\b\" gives end 3, start 1 and last "b", and the folder becomes "a\".
    const std::size_t end = folder.size() - 1;
    const std::size_t start = end == 0 ? Text::npos : folder.find_last_of(u"\\/", end - 1);
    // start 0 is the first part after a leading root separator, and a separator just before start
    // marks a share's name; neither can be removed.
    if (start == Text::npos || start == 0 || IsSeparator(folder[start - 1])) {
        return false;
    }
    const TextView last = TextView(folder).substr(start + 1, end - start - 1);
    if (last.empty() || last == u"..") {
        return false;
    }
    folder.resize(start + 1);
    return true;
}

}  // namespace

Text IncludedPath(const Text& including_script, TextView name) {
    if (IsAbsolute(name)) {
        return Text(name);
    }
    const std::size_t slash = including_script.find_last_of(u"\\/");
    Text path = slash == Text::npos ? Text() : including_script.substr(0, slash + 1);
    while (!name.empty()) {
        std::size_t end = 0;
        while (end < name.size() && !IsSeparator(name[end])) {
            ++end;
        }
        const TextView part = name.substr(0, end);
        const bool last = end == name.size();
        name.remove_prefix(last ? end : end + 1);
        if (part == u"." || part.empty()) {
            continue;
        }
        // When the folder cannot go up, the ".." stays as a part of the path.
        if (part == u".." && !path.empty() && GoUp(path)) {
            continue;
        }
        path += part;
        if (!last) {
            // Parts are always joined with a backslash, whichever separator the name used.
            path += u'\\';
        }
    }
    return path;
}

bool SamePath(TextView a, TextView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Any two separators match each other, so "a/b" and "a\b" are equal; other characters are
        // compared one by one, ignoring ASCII case.
        if (!(IsSeparator(a[i]) && IsSeparator(b[i])) &&
            !EqualsIgnoringAsciiCase(a.substr(i, 1), b.substr(i, 1))) {
            return false;
        }
    }
    return true;
}

}  // namespace rss
