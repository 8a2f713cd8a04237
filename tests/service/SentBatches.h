#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Time.h"
#include "service/wire/CountsMessage.h"

namespace whiskora::testing {

// A batch the batcher sent, `at` seconds from the start.
struct Sent {
    Seconds at;
    countswire::Counts counts;
};

inline std::uint64_t keysIn(const std::vector<Sent>& sent) {
    std::uint64_t keys = 0;
    for (const Sent& message : sent) keys += message.counts.keyPresses;
    return keys;
}

// Whether `at` is a whole number of `interval`s from the start.
inline bool onGrid(Seconds at, Seconds interval) { return std::abs(at / interval - std::round(at / interval)) < 1e-6; }

}  // namespace whiskora::testing
