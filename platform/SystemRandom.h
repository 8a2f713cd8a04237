/*
 * The Random backed by a 64-bit Mersenne Twister, which the constructor seeds and every draw
 * advances.
 */
#pragma once

#include <random>

#include "platform/Random.h"

namespace whiskora {

class SystemRandom final : public Random {
public:
    SystemRandom();
    int uniformInt(int low, int high) override;
    double uniformDouble(double low, double high) override;
    std::string uuid() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace whiskora
