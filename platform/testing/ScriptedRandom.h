#pragma once

#include <deque>

#include "platform/Random.h"

namespace whiskora {

// Hands out scripted values in order. With the script used up, integers and doubles come out as
// the top of the range asked for (so the idle stretch never starts by accident), and identifiers
// count up from 1.
class ScriptedRandom final : public Random {
public:
    void pushInt(int value) { ints_.push_back(value); }
    void pushDouble(double value) { doubles_.push_back(value); }

    int uniformInt(int low, int high) override;
    double uniformDouble(double low, double high) override;
    std::string uuid() override;

    int intDraws() const { return intDraws_; }
    int doubleDraws() const { return doubleDraws_; }

private:
    std::deque<int> ints_;
    std::deque<double> doubles_;
    int intDraws_ = 0;
    int doubleDraws_ = 0;
    unsigned long long nextId_ = 1;
};

}  // namespace whiskora
