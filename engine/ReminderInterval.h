#pragma once

#include <cstdint>

namespace whiskora {

// How often a reminder fires: `custom` seconds, or `off`. The tag keeps the stretch and water
// intervals apart as types; `custom(0)` is not `off`, though both have raw value 0.
template <class Tag>
class ReminderInterval {
public:
    static ReminderInterval custom(std::int64_t seconds) { return ReminderInterval(false, seconds); }
    static ReminderInterval off() { return ReminderInterval(true, 0); }

    bool isOff() const { return off_; }
    bool isCustom() const { return !off_; }
    std::int64_t rawValue() const { return seconds_; }

    bool operator==(const ReminderInterval&) const = default;

private:
    ReminderInterval(bool off, std::int64_t seconds) : off_(off), seconds_(seconds) {}

    bool off_;
    std::int64_t seconds_;
};

struct StretchIntervalTag {};
struct WaterIntervalTag {};
using StretchInterval = ReminderInterval<StretchIntervalTag>;
using WaterInterval = ReminderInterval<WaterIntervalTag>;

}  // namespace whiskora
