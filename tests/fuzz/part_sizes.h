#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The sizes of the consecutive parts in which a fuzz target hands out a text or a file's bytes: all of
// one size, or each drawn anew up to a largest one, so that parts of a single unit come among longer
// ones.
class PartSizes {
public:
    static PartSizes Fixed(std::size_t size) { return PartSizes(size, false, 1); }
    // From 1 to `largest`, in a sequence fixed by `seed`, which keeps every finding reproducible.
    static PartSizes Varying(std::size_t largest, std::uint32_t seed) {
        return PartSizes(largest, true, seed);
    }

    // One input byte picks them: its low six bits the largest size less one, times 64 when the top bit
    // is set (which hands a short text out whole); bit 6 whether sizes vary, drawn from the byte too.
    static PartSizes FromByte(std::uint8_t shape) {
        const std::size_t largest = std::size_t{1} + (shape & 0x3Fu);
        return PartSizes((shape & 0x80u) != 0 ? largest * 64 : largest, (shape & 0x40u) != 0, shape);
    }

    std::size_t Next() {
        if (!varying_) {
            return largest_;
        }
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return 1 + state_ % largest_;
    }

private:
    PartSizes(std::size_t largest, bool varying, std::uint32_t seed)
        : largest_(std::max<std::size_t>(largest, 1)), varying_(varying), state_(seed * 2654435761u | 1u) {}

    std::size_t largest_;
    bool varying_;
    std::uint32_t state_;
};
