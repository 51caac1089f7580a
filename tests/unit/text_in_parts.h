#pragma once

#include <algorithm>
#include <cstddef>

#include "automation/text.h"
#include "script/script_text_source.h"

namespace rss {

// A script's text handed out a few characters at a time, so that every place in it falls at the
// end of what a window holds at least once.
class TextInParts final : public ScriptTextSource {
public:
    TextInParts(TextView text, std::size_t part) : text_(text), part_(part) {}

    bool ReadMore(TextBuffer& text) override {
        if (given_ == text_.size()) {
            return false;
        }
        const std::size_t count = std::min(part_, text_.size() - given_);
        text.Append(text_.substr(given_, count));
        given_ += count;
        return true;
    }

private:
    TextView text_;
    std::size_t part_;
    std::size_t given_ = 0;
};

}  // namespace rss
