/*
 * Feeds a text to a script reader one part per ReadMore call, each no longer than the next
 * PartSizes value, until all of it is given.
 */
#pragma once

#include <cstddef>

#include "automation/text.h"
#include "part_sizes.h"
#include "script/script_text_source.h"
#include "script/text_buffer.h"

// A text handed out in parts of the given sizes.
class PartedText final : public rss::ScriptTextSource {
public:
    PartedText(rss::TextView text, PartSizes sizes) : text_(text), sizes_(sizes) {}

    bool ReadMore(rss::TextBuffer& text) override {
        if (given_ == text_.size()) {
            return false;
        }
        const rss::TextView part = text_.substr(given_, sizes_.Next());
        text.Append(part);
        // Advancing by the part's own length lets given_ reach the size exactly.
        given_ += part.size();
        return true;
    }

private:
    rss::TextView text_;
    PartSizes sizes_;
    std::size_t given_ = 0;
};
