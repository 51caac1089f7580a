#include "script/text_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace rss {

TextBuffer::~TextBuffer() {
    std::free(data_);
}

void TextBuffer::Append(TextView text) {
    if (text.empty()) {
        return;
    }
    if (text.size() > capacity_ - size_) {
        if (text.size() > std::numeric_limits<std::size_t>::max() / sizeof(char16_t) - size_) {
            throw std::bad_alloc();
        }
        // A sixteenth more than needed keeps the number of reallocations small while the text grows,
        // and the room left unused small beside the text.
        const std::size_t needed = size_ + text.size();
        const std::size_t spare =
            std::min(needed / 16, std::numeric_limits<std::size_t>::max() / sizeof(char16_t) - needed);
        Reserve(needed + spare);
    }
    std::memcpy(data_ + size_, text.data(), text.size() * sizeof(char16_t));
    size_ += text.size();
}

void TextBuffer::DropFront(std::size_t count) {
    if (count == 0) {
        return;
    }
    std::memmove(data_, data_ + count, (size_ - count) * sizeof(char16_t));
    size_ -= count;
}

void TextBuffer::Reserve(std::size_t capacity) {
    void* grown = std::realloc(data_, capacity * sizeof(char16_t));
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    data_ = static_cast<char16_t*>(grown);
    capacity_ = capacity;
}

}  // namespace rss
