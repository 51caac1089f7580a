#pragma once

#include "script/text_buffer.h"

namespace rss {

// A script's text, handed out from the front in consecutive parts, so that a script of any size can
// be cut without being held whole.
class ScriptTextSource {
public:
    virtual ~ScriptTextSource() = default;

    // Appends the next part of the text to `text`; false, appending nothing, once all of it was given.
    // Raises Failure when the script cannot be read.
    virtual bool ReadMore(TextBuffer& text) = 0;
};

}  // namespace rss
