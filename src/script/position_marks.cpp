/*
 * Turns a text position into bytes by a binary search over marks ordered by units, interpolating
 * linearly between the marks on either side. A position past the last mark gets that mark's bytes.
 */
#include "script/position_marks.h"

#include <algorithm>

namespace rss {

std::uint64_t PositionMarks::BytesBefore(std::uint64_t position) const {
    const auto after =
        std::lower_bound(marks_.begin(), marks_.end(), position,
                         [](const Mark& mark, std::uint64_t units) { return mark.units < units; });
    if (after == marks_.end()) {
        return marks_.back().bytes;
    }
    if (after->units == position) {
        return after->bytes;
    }
    // Example: with marks {10, 40} and {20, 60}, position 15 gives 40 + 5 * 20 / 10 = 50.
    const Mark& before = *(after - 1);
    return before.bytes +
           (position - before.units) * (after->bytes - before.bytes) / (after->units - before.units);
}

}  // namespace rss
