#pragma once

#include <cstdint>
#include <vector>

namespace rss {

// Where parts of a text handed out end, in the text and in the files it was read from, so that a
// position in the text can be told as bytes of the files: exact where a part ends, in proportion
// within it.
class PositionMarks {
public:
    // Marks, from {0, `first_bytes`} on, must not go back.
    explicit PositionMarks(std::uint64_t first_bytes = 0) : marks_{{0, 0}, {0, first_bytes}} {}

    void Add(std::uint64_t units, std::uint64_t bytes) { marks_.push_back({units, bytes}); }
    std::uint64_t BytesBefore(std::uint64_t position) const;

private:
    struct Mark {
        std::uint64_t units;
        std::uint64_t bytes;
    };

    std::vector<Mark> marks_;
};

}  // namespace rss
