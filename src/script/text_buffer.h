#pragma once

#include <cstddef>

#include "automation/text.h"

namespace rss {

// Text that grows at its end and is forgotten at its front. It grows by reallocation, which a system
// may do by mapping the same pages anew, so that a large text is never held twice while it grows.
// Raises std::bad_alloc when memory runs out.
class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer();

    TextView view() const { return {data_, size_}; }
    std::size_t size() const { return size_; }

    void Append(TextView text);
    // Forgets the first `count` characters; the rest moves to the front.
    void DropFront(std::size_t count);

private:
    void Reserve(std::size_t capacity);

    char16_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace rss
