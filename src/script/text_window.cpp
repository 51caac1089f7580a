/*
 * Reads the window on from its source and forgets its front, moving base_ by what is forgotten.
 */
#include "script/text_window.h"

namespace rss {

void TextWindow::Extend(std::size_t units) {
    const std::size_t held = buffer_.size();
    do {
        // A source that has nothing more makes the window complete, and it is not asked again.
        if (complete_ || !source_->ReadMore(buffer_)) {
            complete_ = true;
            break;
        }
    } while (buffer_.size() - held < units);
    // The view is taken anew because appending may have moved the buffer's characters.
    view_ = buffer_.view();
}

void TextWindow::DropBefore(std::size_t index) {
    if (source_ != nullptr) {
        buffer_.DropFront(index);
        view_ = buffer_.view();
    } else {
        view_.remove_prefix(index);
    }
    base_ += index;
}

}  // namespace rss
