#pragma once

#include <string>

namespace whiskora {

class Random {
public:
    virtual ~Random() = default;
    // Uniform in the closed range [low, high].
    virtual int uniformInt(int low, int high) = 0;
    // Uniform in the closed interval [low, high].
    virtual double uniformDouble(double low, double high) = 0;
    // A fresh random identifier, in the usual 8-4-4-4-12 hex form.
    virtual std::string uuid() = 0;
};

}  // namespace whiskora
