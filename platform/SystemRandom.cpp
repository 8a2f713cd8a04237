/*
 * Draws integers, doubles and identifiers from one engine that is seeded at construction. Each
 * draw advances that shared state without a lock, so threads sharing an instance must take turns.
 */
#include "platform/SystemRandom.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace whiskora {

SystemRandom::SystemRandom() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    engine_.seed(seed);
}

// `low` must not exceed `high`; the standard distribution leaves that case undefined.
int SystemRandom::uniformInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

double SystemRandom::uniformDouble(double low, double high) {
    // uniform_real_distribution is half-open; widen the top so that `high` can be drawn too.
    const double top = std::nextafter(high, std::numeric_limits<double>::max());
    return std::uniform_real_distribution<double>(low, top)(engine_);
}

std::string SystemRandom::uuid() {
    // Drawn as unsigned because the standard distribution is not defined for character types.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (auto& b : bytes) b = static_cast<unsigned char>(byte(engine_));
    // Keeps the low four bits: 0xAB becomes 0x4B, so the third group starts with 4.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace whiskora
