#pragma once

#include <cstddef>
#include <cstdint>

#include "automation/text.h"
#include "script/script_text_source.h"
#include "script/text_buffer.h"

namespace rss {

// Raised when what a window holds does not decide a question about the text: more must be read.
struct TextCutShort {};

// The part of a script's text that a scan over it holds: everything from `base()` on that has been
// read so far, or the whole text when it was given at once. A scan asks Need for every position
// where it decides something, and when that raises goes back to where its decision began, reads on
// and decides again.
class TextWindow {
public:
    explicit TextWindow(TextView whole) : view_(whole), complete_(true) {}
    explicit TextWindow(ScriptTextSource& source) : source_(&source) {}

    TextView text() const { return view_; }
    // Where the window's first character stands in the whole text.
    std::uint64_t base() const { return base_; }
    // Whether the window runs to the text's end.
    bool complete() const { return complete_; }

    // A scan that looked at `reached` and the character after it was decided only if both are the
    // text's own: raises TextCutShort when the window may end before them.
    void Need(std::size_t reached) const {
        if (!complete_ && reached + 1 >= view_.size()) {
            throw TextCutShort{};
        }
    }
    // Reads on until at least `units` more characters are held, or to the text's end.
    void Extend(std::size_t units);
    // Forgets the text before `index`; what follows moves down by as much.
    void DropBefore(std::size_t index);

private:
    ScriptTextSource* source_ = nullptr;
    TextBuffer buffer_;
    TextView view_;
    std::uint64_t base_ = 0;
    bool complete_ = false;
};

}  // namespace rss
