#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "part_sizes.h"
#include "platform/file_system.h"

// A file's bytes held in memory, given out by each read in no more than the next of some part sizes,
// as a file on a slow disk or a pipe may give them.
class MemoryReader final : public rss::FileReader {
public:
    MemoryReader(std::string_view bytes, PartSizes sizes) : bytes_(bytes), sizes_(sizes) {}

    std::size_t Read(std::span<char> buffer) override {
        const std::size_t count = std::min({buffer.size(), bytes_.size() - position_, sizes_.Next()});
        std::copy_n(bytes_.data() + position_, count, buffer.data());
        position_ += count;
        return count;
    }
    void Rewind() override { position_ = 0; }

private:
    std::string_view bytes_;
    PartSizes sizes_;
    std::size_t position_ = 0;
};
