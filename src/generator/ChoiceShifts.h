#pragma once

#include <cstdint>

namespace tessel {

// The board cutter's copy of the shared generator's integer range, for counts 1 to 6 at once:
// for one draw, the choice Range(0, count) would make from it, without waiting for the count.
// One byte per count (count c in byte c - 1) holding 8 + 8 k for choice k, the shift to that
// choice in a packed choice list; a count of 1 always takes choice 0. It repeats the
// generator's multiply-shift (draw * count >> 32), so a change there must be made here too;
// a test holds the two together. The rare draws the generator rejects and draws again for
// (the low half of draw * count below count) are the caller's to handle.
inline uint64_t ChoiceShifts(uint32_t draw) {
    const uint64_t d = draw;
    return 0x080808080808u + (((d * 2) >> 32) << 11) + (((d * 3) >> 32) << 19) +
           (((d * 4) >> 32) << 27) + (((d * 5) >> 32) << 35) + (((d * 6) >> 32) << 43);
}

}  // namespace tessel
