#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "diary/DayRecorder.h"
#include "diary/LocalTime.h"
#include "diary/testing/MemoryDiarySink.h"
#include "engine/testing/TestWorld.h"
#include "platform/testing/LoopWallClock.h"

namespace whiskora {

// Zones written as rules rather than names, so that the tests need no zone files.
namespace zones {
inline constexpr const char* utc = "UTC0";
inline constexpr const char* berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* india = "IST-5:30";
}  // namespace zones

// Puts the C library in `zone` for its lifetime, then back in the zone it was in.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// "YYYY-MM-DD hh:mm:ss" in UTC.
inline WallTime utc(const char* text) {
    std::tm fields{};
    std::sscanf(text, "%d-%d-%d %d:%d:%d", &fields.tm_year, &fields.tm_mon, &fields.tm_mday, &fields.tm_hour,
                &fields.tm_min, &fields.tm_sec);
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    return WallTime(std::chrono::seconds(timegm(&fields)));
}

inline std::int64_t utcSeconds(const char* text) { return unixSeconds(utc(text)); }

// Minutes of an hour as its bits of activity.
inline std::uint64_t minutes(std::initializer_list<int> list) {
    std::uint64_t bits = 0;
    for (const int minute : list) bits |= std::uint64_t{1} << minute;
    return bits;
}

// The cat on the virtual loop with a diary kept in memory, in `zone`, the calendar reading
// `start` when the loop starts. Both reminders are off unless a test sets them.
struct DiaryWorld {
    DiaryWorld(const char* zoneRule, WallTime start) : zone(zoneRule), clock(world.loop, start) {
        world.store.writeText("stretchInterval", "0");
        world.store.writeText("waterInterval", "0");
        world.start();
        world.machine->setDiary(&recorder);
    }
    ~DiaryWorld() { world.machine->setDiary(nullptr); }

    // Moves the loop on to the moment the calendar reads `time`.
    void advanceTo(WallTime time) {
        world.advance(std::chrono::duration<double>(time - clock.now()).count());
    }
    void typeKeys(int keys) {
        for (int i = 0; i < keys; ++i) world.machine->registerKeystroke();
        world.drain();
    }

    ScopedTimeZone zone;
    TestWorld world{TestWorld::Start::later};
    LoopWallClock clock;
    MemoryDiarySink sink;
    DayRecorder recorder{world.loop, clock, sink, "run"};
};

}  // namespace whiskora
