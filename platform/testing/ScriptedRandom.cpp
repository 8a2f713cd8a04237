/*
 * Answers draws from two separate queues, one for integers and one for doubles, counting each draw
 * whether scripted or not.
 */
#include "platform/testing/ScriptedRandom.h"

#include <cstdio>

namespace whiskora {

int ScriptedRandom::uniformInt(int /*low*/, int high) {
    ++intDraws_;
    if (ints_.empty()) return high;
    // Scripted values are returned as pushed, without a check against the range.
    const int value = ints_.front();
    ints_.pop_front();
    return value;
}

double ScriptedRandom::uniformDouble(double /*low*/, double high) {
    ++doubleDraws_;
    if (doubles_.empty()) return high;
    const double value = doubles_.front();
    doubles_.pop_front();
    return value;
}

std::string ScriptedRandom::uuid() {
    char text[37];
    // The counter is padded to twelve hex digits, so the tenth identifier ends in 00a.
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012llx", nextId_++);
    return text;
}

}  // namespace whiskora
