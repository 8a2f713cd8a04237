/*
 * Checks what the recorder hands to its sink: keys and active minutes per local hour, and
 * reminders, pomodoros and away spells as events with a start, an end and an outcome. Tests on a
 * DiaryWorld drive the state machine, which passes things on to the recorder; tests on a
 * BareRecorder call the recorder directly, so that its timers can be counted. Time is virtual and
 * moves when a test advances it, which makes exact seconds comparable. What is recorded stays in
 * memory until flush(), close() or the recorder's own timer writes it as a batch. The sink's
 * hours() and events() show the result over all batches, its batches the single writes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DiaryFixture.h"
#include "platform/testing/AllocationCount.h"
#include "platform/testing/VirtualLoop.h"

namespace whiskora {
namespace {

using Hours = std::vector<HourCounts>;
using Events = std::vector<DiaryEvent>;

// A summer's day in Berlin (two hours ahead of UTC); the cat starts at 08:59 local.
constexpr const char* kSummerDay = "2026-06-15";

struct Step {
    const char* at;  // UTC
    int keys;        // none: a pointer movement
};

TEST(DayRecorder, CountsKeysAndActiveMinutesPerLocalHour) {
    DiaryWorld day(zones::berlin, utc("2026-06-15 06:59:00"));
    // Local time is UTC plus two, so 07:05 and 07:59 UTC fall in hour 9 with 3 + 2 + 1 = 6 keys,
    // and 10:01:30 UTC is minute 1 of hour 12. Nothing happens in local hour 11, and no row is
    // expected for it.
    const Step script[] = {
        {"2026-06-15 07:05:10", 3}, {"2026-06-15 07:05:50", 2}, {"2026-06-15 07:59:59", 1},
        {"2026-06-15 08:00:00", 2}, {"2026-06-15 08:30:00", 0}, {"2026-06-15 10:01:30", 1},
    };
    for (const Step& step : script) {
        day.advanceTo(utc(step.at));
        if (step.keys > 0) {
            day.typeKeys(step.keys);
        } else {
            // A movement marks its minute as active without adding a key: hour 10 ends with the 2
            // keys of 08:00 UTC but with minutes 0 and 30.
            day.world.machine->updateDirection(Direction::left);
        }
    }
    day.recorder.flush();
    EXPECT_EQ(day.sink.hours(), (Hours{{kSummerDay, 9, 6, minutes({5, 59})},
                                       {kSummerDay, 10, 2, minutes({0, 30})},
                                       {kSummerDay, 12, 1, minutes({1})}}));
}

// The clocks jump forward an hour, then back an hour: keys an hour apart on the clock on the wall.
TEST(DayRecorder, DaylightSavingNightsCountTheHoursTheClockShows) {
    struct Night {
        const char* first;
        const char* second;
        Hours hours;
    };
    const Night nights[] = {
        // 01:30 CET, then 03:30 CEST: there is no two o'clock.
        {"2026-03-29 00:30:00",
         "2026-03-29 01:30:00",
         {{"2026-03-29", 1, 1, minutes({30})}, {"2026-03-29", 3, 1, minutes({30})}}},
        // 02:30 CEST, then 02:30 CET: two o'clock twice, counted as one hour of the day.
        {"2026-10-25 00:30:00", "2026-10-25 01:30:00", {{"2026-10-25", 2, 2, minutes({30})}}},
    };
    for (const Night& night : nights) {
        SCOPED_TRACE(night.first);
        DiaryWorld day(zones::berlin, utc(night.first) - std::chrono::minutes(1));
        for (const char* at : {night.first, night.second}) {
            day.advanceTo(utc(at));
            day.typeKeys(1);
            // Each hour written on its own, as a writer a minute later would.
            day.recorder.flush();
        }
        // In autumn both keys fall on 02:30 local, an hour apart. The two batches must come out as
        // one row: the keys add up to 2, while minute 30 is the same bit both times.
        EXPECT_EQ(day.sink.hours(), night.hours);
    }
}

// One way for a shown reminder to end. `end` is run after `shownFor` seconds on screen; `seconds`
// is the expected reaction time, present for acknowledged reminders alone, where 0 is a real value
// and differs from none.
struct ReminderCase {
    const char* name;
    ReminderKind kind;
    Seconds shownFor;
    std::function<void(DiaryWorld&)> end;
    DiaryOutcome outcome;
    std::optional<std::int64_t> seconds;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const ReminderCase& c, std::ostream* os) { *os << c.name; }

class ReminderEventTest : public ::testing::TestWithParam<ReminderCase> {};

TEST_P(ReminderEventTest, AShownReminderIsWrittenAgainWithHowItEnded) {
    const ReminderCase& c = GetParam();
    const bool stretch = c.kind == ReminderKind::stretch;
    const DiaryEventKind kind = stretch ? DiaryEventKind::stretch : DiaryEventKind::water;
    DiaryWorld day(zones::berlin, utc("2026-06-15 06:59:00"));
    if (stretch) {
        day.world.machine->stretch().set(StretchInterval::custom(1));
    } else {
        day.world.machine->water().set(WaterInterval::custom(1));
    }
    // Two seconds are enough for the interval of 1 set above to bring the reminder up; the
    // assertion below guards this, as the rest means nothing without a shown reminder.
    day.world.advance(2.0);
    ASSERT_TRUE(day.world.machine->isInReminderState());
    const std::int64_t shownAt = unixSeconds(day.clock.now());
    // Writing while the reminder still shows puts an unfinished event in the sink, with neither
    // end nor seconds. The second flush must replace it under the same id, run-1, rather than add
    // another event.
    day.recorder.flush();
    EXPECT_EQ(day.sink.events(),
              (Events{{"run-1", kSummerDay, kind, shownAt, std::nullopt, DiaryOutcome::showing, std::nullopt}}));

    day.world.advance(c.shownFor);
    c.end(day);
    day.world.drain();
    day.recorder.flush();
    // The end is the start plus the time shown: StretchTakenAfter42Seconds expects shownAt + 42
    // and 42 seconds, WaterSnoozed expects shownAt + 20 and no seconds.
    const std::int64_t endedAt = shownAt + static_cast<std::int64_t>(c.shownFor);
    EXPECT_EQ(day.sink.events(), (Events{{"run-1", kSummerDay, kind, shownAt, endedAt, c.outcome, c.seconds}}));
}

INSTANTIATE_TEST_SUITE_P(
    DayRecorder, ReminderEventTest,
    ::testing::Values(
        ReminderCase{"StretchTakenAfter42Seconds", ReminderKind::stretch, 42.0, [](DiaryWorld& d) { d.world.press(); },
                     DiaryOutcome::acknowledged, 42},
        ReminderCase{"WaterTakenAtOnce", ReminderKind::water, 0.0, [](DiaryWorld& d) { d.world.press(); },
                     DiaryOutcome::acknowledged, 0},
        ReminderCase{"WaterSnoozed", ReminderKind::water, 20.0,
                     [](DiaryWorld& d) { d.world.machine->snoozeReminder(); }, DiaryOutcome::snoozed, std::nullopt},
        ReminderCase{"StretchChanged", ReminderKind::stretch, 30.0,
                     [](DiaryWorld& d) { d.world.machine->stretch().set(StretchInterval::custom(600)); },
                     DiaryOutcome::changed, std::nullopt},
        ReminderCase{"WaterTurnedOff", ReminderKind::water, 30.0,
                     [](DiaryWorld& d) { d.world.machine->water().turnOff(); },
                     DiaryOutcome::changed, std::nullopt},
        ReminderCase{"StretchShowingAtQuit", ReminderKind::stretch, 50.0, [](DiaryWorld& d) { d.recorder.close(); },
                     DiaryOutcome::quit, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DayRecorder, PomodorosAreWrittenRunningThenCompletedOrStopped) {
    DiaryWorld day(zones::berlin, utc("2026-06-15 06:59:00"));
    const std::int64_t start = utcSeconds("2026-06-15 06:59:00");
    day.world.machine->startPomodoro();
    day.world.drain();
    day.recorder.flush();
    EXPECT_EQ(day.sink.events(),
              (Events{{"run-1", kSummerDay, DiaryEventKind::pomodoro, start, {}, DiaryOutcome::running, {}}}));
    // The first pomodoro is written again as completed, its end at start + 1501. The second begins
    // at that same second and is stopped 600 s later, at start + 2101, under the next id.
    day.world.advance(1501.0);
    day.world.machine->startPomodoro();
    day.world.advance(600.0);
    day.world.machine->stopPomodoro();
    day.world.drain();
    day.recorder.flush();
    EXPECT_EQ(day.sink.events(),
              (Events{{"run-1", kSummerDay, DiaryEventKind::pomodoro, start, start + 1501, DiaryOutcome::completed, {}},
                      {"run-2", kSummerDay, DiaryEventKind::pomodoro, start + 1501, start + 2101,
                       DiaryOutcome::stopped, {}}}));
}

// A spell between two keys and the events expected from it. `left` and `back` are UTC, whereas the
// day in each piece is the local one in Berlin.
struct AwayNight {
    const char* name;
    const char* left;  // the last key, UTC
    const char* back;  // the next
    Events pieces;
};

void PrintTo(const AwayNight& n, std::ostream* os) { *os << n.name; }

class AwaySpellTest : public ::testing::TestWithParam<AwayNight> {};

// The key at `left` opens the spell and the key at `back` closes it. Both ends must be the times
// of the keys themselves, and each local midnight in between ends one piece and starts the next
// with an id of its own.
TEST_P(AwaySpellTest, AnAwaySpellIsWrittenOncePerLocalDayItCovers) {
    const AwayNight& n = GetParam();
    DiaryWorld day(zones::berlin, utc(n.left) - std::chrono::minutes(1));
    day.advanceTo(utc(n.left));
    day.typeKeys(1);
    day.advanceTo(utc(n.back));
    day.typeKeys(1);
    day.world.advance(1.0);
    day.recorder.flush();
    EXPECT_EQ(day.sink.events(), n.pieces);
}

// Builds an expected piece. `day` is given apart from the times because it can differ from their
// UTC date: a piece of 2026-06-16 in Berlin starts at 22:00 UTC on the 15th.
DiaryEvent away(const char* id, const char* day, const char* from, const char* to) {
    return DiaryEvent{id, day, DiaryEventKind::away, utcSeconds(from), utcSeconds(to), DiaryOutcome::over, {}};
}

// The two Sundays show that midnights must come from the time zone and not from adding 86400 s:
// the spring piece runs from 23:00 to 22:00 UTC, 82800 s, the autumn one from 22:00 to 23:00 UTC,
// 90000 s.
INSTANTIATE_TEST_SUITE_P(
    DayRecorder, AwaySpellTest,
    ::testing::Values(
        AwayNight{"WithinADay", "2026-06-15 10:00:00", "2026-06-15 10:45:00",
                  {away("run-1", kSummerDay, "2026-06-15 10:00:00", "2026-06-15 10:45:00")}},
        // 23:50 to 00:20 local.
        AwayNight{"AcrossMidnight", "2026-06-15 21:50:00", "2026-06-15 22:20:00",
                  {away("run-1", "2026-06-15", "2026-06-15 21:50:00", "2026-06-15 22:00:00"),
                   away("run-2", "2026-06-16", "2026-06-15 22:00:00", "2026-06-15 22:20:00")}},
        // 23:00 on the Saturday to 01:00 on the Monday, over the 23-hour Sunday.
        AwayNight{"OverTheSpringDay", "2026-03-28 22:00:00", "2026-03-29 23:00:00",
                  {away("run-1", "2026-03-28", "2026-03-28 22:00:00", "2026-03-28 23:00:00"),
                   away("run-2", "2026-03-29", "2026-03-28 23:00:00", "2026-03-29 22:00:00"),
                   away("run-3", "2026-03-30", "2026-03-29 22:00:00", "2026-03-29 23:00:00")}},
        // The same over the 25-hour Sunday in autumn.
        AwayNight{"OverTheAutumnDay", "2026-10-24 21:00:00", "2026-10-26 00:00:00",
                  {away("run-1", "2026-10-24", "2026-10-24 21:00:00", "2026-10-24 22:00:00"),
                   away("run-2", "2026-10-25", "2026-10-24 22:00:00", "2026-10-25 23:00:00"),
                   away("run-3", "2026-10-26", "2026-10-25 23:00:00", "2026-10-26 00:00:00")}}),
    [](const auto& info) { return std::string(info.param.name); });

// The recorder alone on the virtual loop: every timer that fires is its own.
struct BareRecorder {
    explicit BareRecorder(WallTime start = utc("2026-06-15 10:00:00")) : clock(loop, start) {}

    // Runs `seconds` of virtual time a second at a time, pressing a key at each of `keyAt`
    // (seconds from now); gives the seconds at which a batch was written.
    std::vector<int> run(int seconds, const std::vector<int>& keyAt) {
        std::vector<int> writes;
        // Both ends are included, but second 0 advances nothing, so exactly `seconds` pass. The
        // loop moves before the keys are pressed: a write due at a second goes out without the key
        // of that second. Refused writes add no batch and so do not show up in the result.
        for (int second = 0; second <= seconds; ++second) {
            const std::size_t before = sink.batches.size();
            if (second > 0) loop.advance(1.0);
            for (const int at : keyAt) {
                if (at == second) recorder.keyPressed();
            }
            if (sink.batches.size() != before) writes.push_back(second);
        }
        return writes;
    }

    // The order of these members matters, as they are built from top to bottom: the zone is set
    // before anything works out a local hour, and loop, clock and sink exist before the recorder
    // that is given them. The recorder is also the first to be destroyed.
    ScopedTimeZone zone{zones::utc};
    VirtualLoop loop;
    LoopWallClock clock;
    MemoryDiarySink sink;
    DayRecorder recorder{loop, clock, sink, "run"};
};

TEST(DayRecorder, WritesAMinuteAfterTheFirstUnwrittenThingAndNeverWhileNothingHappens) {
    BareRecorder bare;
    // The key at 0 arms the timer, and those at 10 and 59 join its write at 60 without putting it
    // off. The key at 61 leads to a write at 121, the one at 200 to a write at 260.
    EXPECT_EQ(bare.run(400, {0, 10, 59, 61, 200}), (std::vector<int>{60, 121, 260}));
    // The minutes are 0 because keyPressed() only counts keys; it is activity() that marks a
    // minute.
    EXPECT_EQ(bare.sink.hours(), (Hours{{"2026-06-15", 10, 5, 0}}));
    const std::uint64_t wakeUps = bare.loop.timersFired();
    EXPECT_EQ(wakeUps, 3u);
    // Ten idle hours must not fire a single timer: the timer is armed by something unwritten and
    // does not repeat.
    bare.loop.advance(10 * 3600.0);
    EXPECT_EQ(bare.loop.timersFired(), wakeUps);
    EXPECT_EQ(bare.sink.batches.size(), 3u);
}

TEST(DayRecorder, FlushWritesAtOnceAndOnlyWhatIsNew) {
    BareRecorder bare;
    bare.recorder.flush();
    EXPECT_TRUE(bare.sink.batches.empty());
    bare.recorder.keyPressed();
    bare.recorder.activity();
    bare.recorder.flush();
    ASSERT_EQ(bare.sink.batches.size(), 1u);
    EXPECT_EQ(bare.sink.batches[0].hours, (Hours{{"2026-06-15", 10, 1, minutes({0})}}));
    // The key had armed the timer for a minute later. The flush has to disarm it, or it would fire
    // within this hour with nothing left to write.
    bare.loop.advance(3600.0);
    EXPECT_EQ(bare.sink.batches.size(), 1u);
    EXPECT_EQ(bare.loop.timersFired(), 0u);
}

TEST(DayRecorder, AFailedWriteIsTriedAgainAMinuteLaterWithWhatCameMeanwhile) {
    BareRecorder bare;
    bare.sink.failing = true;
    // The key at 0 is tried at 60 and again at 120, both refused. The next try is due at 180,
    // which is second 30 of the following run, since that one starts counting at 150. It carries
    // the key of second 90 too.
    EXPECT_TRUE(bare.run(150, {0, 90}).empty());
    EXPECT_EQ(bare.sink.refused, 2);
    bare.sink.failing = false;
    EXPECT_EQ(bare.run(60, {}), (std::vector<int>{30}));
    EXPECT_EQ(bare.sink.hours(), (Hours{{"2026-06-15", 10, 2, 0}}));
}

TEST(DayRecorder, WhatStaysUnwrittenIsBoundedOldestDroppedFirst) {
    BareRecorder bare(utc("2026-06-15 00:30:00"));
    bare.sink.failing = true;
    // A key and a reminder every hour for 30 hours, and far more events in the last one.
    for (int hour = 0; hour < 30; ++hour) {
        bare.recorder.keyPressed();
        bare.recorder.reminderShown(ReminderKind::water);
        bare.recorder.reminderEnded(ReminderKind::water, ReminderEnd::acknowledged);
        bare.loop.advance(3600.0);
    }
    // As many new events as can be kept push out all 30 reminders, leaving run-31 to run-1030.
    // They add no hour row, because only keys and activity do.
    for (std::size_t i = 0; i < DayRecorder::keptEvents; ++i) bare.recorder.pomodoroStarted();
    bare.sink.failing = false;
    bare.recorder.flush();
    ASSERT_EQ(bare.sink.batches.size(), 1u);
    const DiaryBatch& batch = bare.sink.batches[0];
    ASSERT_EQ(batch.hours.size(), DayRecorder::keptHours);
    EXPECT_EQ(batch.hours.front(), (HourCounts{"2026-06-15", 6, 1, 0}));
    EXPECT_EQ(batch.hours.back(), (HourCounts{"2026-06-16", 5, 1, 0}));
    ASSERT_EQ(batch.events.size(), DayRecorder::keptEvents);
    EXPECT_EQ(batch.events.front().id, "run-31");
    EXPECT_EQ(batch.events.back().id, "run-1030");
}

TEST(DayRecorder, ClosingEndsShowingRemindersAsQuitAndWritesAtOnce) {
    BareRecorder bare;
    const std::int64_t now = utcSeconds("2026-06-15 10:00:00");
    bare.recorder.reminderShown(ReminderKind::water);
    bare.recorder.pomodoroStarted();
    bare.loop.advance(5.0);
    // Closing ends the reminder as quit five seconds after it was shown, but leaves the pomodoro
    // running without an end. It also disarms the timer, as the advance below shows.
    bare.recorder.close();
    ASSERT_EQ(bare.sink.batches.size(), 1u);
    EXPECT_EQ(bare.sink.events(),
              (Events{{"run-1", "2026-06-15", DiaryEventKind::water, now, now + 5, DiaryOutcome::quit, {}},
                      {"run-2", "2026-06-15", DiaryEventKind::pomodoro, now, {}, DiaryOutcome::running, {}}}));
    bare.loop.advance(600.0);
    EXPECT_EQ(bare.loop.timersFired(), 0u);
}

TEST(DayRecorder, DiscardingForgetsEverythingUnwrittenEvenWhatIsUnderWay) {
    BareRecorder bare;
    bare.recorder.keyPressed();
    bare.recorder.reminderShown(ReminderKind::stretch);
    bare.recorder.pomodoroStarted();
    bare.recorder.discardUnwritten();
    // The ends of things that were discarded while under way must be ignored; otherwise they would
    // bring back events whose start was thrown away, and arm a write.
    bare.recorder.reminderEnded(ReminderKind::stretch, ReminderEnd::acknowledged);
    bare.recorder.pomodoroEnded(PomodoroEnd::completed);
    bare.loop.advance(600.0);
    bare.recorder.close();
    EXPECT_TRUE(bare.sink.batches.empty());
    EXPECT_EQ(bare.loop.timersFired(), 0u);
    // What comes afterwards is kept as ever.
    bare.recorder.keyPressed();
    bare.recorder.flush();
    EXPECT_EQ(bare.sink.hours(), (Hours{{"2026-06-15", 10, 1, 0}}));
}

// The first key of a minute with nothing unwritten arms the write timer; the rest cost a count.
TEST(DayRecorder, KeysAndActivityAllocateNothingWhileTheWriteIsArmed) {
    BareRecorder bare;
    bare.recorder.keyPressed();
    std::size_t allocations = 0;
    // 599 steps of 0.1 s make 59.9 s, just short of the write due at 60 s. The counter is created
    // after the advance, so what the loop itself allocates is left out.
    for (int tenth = 0; tenth < 599; ++tenth) {
        bare.loop.advance(0.1);
        AllocationCount count;
        bare.recorder.activity();
        bare.recorder.keyPressed();
        allocations += count.value();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(bare.sink.batches.empty());
}

TEST(DayRecorder, EveryMinuteOfAnHourIsItsBit) {
    BareRecorder bare;
    for (int second = 0; second < 3600; ++second) {
        bare.recorder.activity();
        bare.recorder.keyPressed();
        bare.loop.advance(1.0);
    }
    bare.recorder.flush();
    // Shifting 64 set bits right by 4 leaves the lowest 60, one for each minute from 0 to 59. The
    // writes made every minute along the way split the hour over many batches, so their bits must
    // join and their keys add up to 3600.
    EXPECT_EQ(bare.sink.hours(), (Hours{{"2026-06-15", 10, 3600, ~std::uint64_t{0} >> 4}}));
}

TEST(DayRecorder, TheMachinesKeystrokeAllocatesNoMoreWithARecorderSet) {
    const auto allocationsOfKeys = [](bool recorded) {
        DiaryWorld day(zones::utc, utc("2026-06-15 10:00:00"));
        if (!recorded) day.world.machine->setDiary(nullptr);
        // The first key is typed before counting starts, so that arming the write timer is not
        // charged to the 100 keystrokes. The two counts are compared with each other, not with
        // zero, as the machine may allocate on its own account.
        day.typeKeys(1);
        AllocationCount count;
        for (int i = 0; i < 100; ++i) day.world.machine->registerKeystroke();
        return count.value();
    };
    EXPECT_EQ(allocationsOfKeys(true), allocationsOfKeys(false));
}

TEST(DayRecorder, EventIdsCarryTheInstanceAndASequence) {
    BareRecorder bare;
    // A second recorder shares loop, clock and sink. Each numbers its events from 1, so it is the
    // instance prefix that keeps run-1 and 5eed-1 apart in the one sink.
    DayRecorder other(bare.loop, bare.clock, bare.sink, "5eed");
    bare.recorder.pomodoroStarted();
    other.pomodoroStarted();
    other.reminderShown(ReminderKind::water);
    bare.recorder.flush();
    other.flush();
    std::vector<std::string> ids;
    for (const DiaryEvent& event : bare.sink.events()) ids.push_back(event.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"run-1", "5eed-1", "5eed-2"}));
}

}  // namespace
}  // namespace whiskora
