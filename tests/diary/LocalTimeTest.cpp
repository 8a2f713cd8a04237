#include <gtest/gtest.h>

#include <ostream>

#include "diary/LocalTime.h"
#include "DiaryFixture.h"

namespace whiskora {
namespace {

// All in UTC: a moment, and the local hour and next midnight it has in a zone.
struct Moment {
    const char* name;
    const char* zone;
    const char* at;
    const char* day;
    int hour;
    const char* hourStart;
    const char* hourEnd;
    const char* nextMidnight;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class LocalTimeTest : public ::testing::TestWithParam<Moment> {};

TEST_P(LocalTimeTest, PlacesAMomentInItsLocalHourAndDay) {
    const Moment& m = GetParam();
    const ScopedTimeZone zone(m.zone);
    const LocalHour hour = localHourAt(utc(m.at));
    EXPECT_EQ(hour.day, m.day);
    EXPECT_EQ(localDay(utc(m.at)), m.day);
    EXPECT_EQ(hour.hour, m.hour);
    EXPECT_EQ(hour.start, utc(m.hourStart));
    EXPECT_EQ(hour.end, utc(m.hourEnd));
    EXPECT_EQ(nextLocalMidnight(utc(m.at)), utc(m.nextMidnight));
}

INSTANTIATE_TEST_SUITE_P(
    LocalTime, LocalTimeTest,
    ::testing::Values(
        Moment{"Utc", zones::utc, "2026-06-15 13:45:30", "2026-06-15", 13, "2026-06-15 13:00:00",
               "2026-06-15 14:00:00", "2026-06-16 00:00:00"},
        Moment{"UtcAtMidnight", zones::utc, "2026-06-15 00:00:00", "2026-06-15", 0, "2026-06-15 00:00:00",
               "2026-06-15 01:00:00", "2026-06-16 00:00:00"},
        Moment{"UtcYearsEnd", zones::utc, "2026-12-31 23:59:59", "2026-12-31", 23, "2026-12-31 23:00:00",
               "2027-01-01 00:00:00", "2027-01-01 00:00:00"},
        // Half past midnight in Berlin is still the evening before in UTC.
        Moment{"BerlinWinter", zones::berlin, "2026-01-10 23:30:00", "2026-01-11", 0, "2026-01-10 23:00:00",
               "2026-01-11 00:00:00", "2026-01-11 23:00:00"},
        // 2026-03-29: at 02:00 the clocks jump to 03:00; the hour after one o'clock is three o'clock,
        // and the day has 23 hours.
        Moment{"BerlinBeforeTheSpringJump", zones::berlin, "2026-03-29 00:30:00", "2026-03-29", 1,
               "2026-03-29 00:00:00", "2026-03-29 01:00:00", "2026-03-29 22:00:00"},
        Moment{"BerlinAfterTheSpringJump", zones::berlin, "2026-03-29 01:30:00", "2026-03-29", 3,
               "2026-03-29 01:00:00", "2026-03-29 02:00:00", "2026-03-29 22:00:00"},
        // 2026-10-25: at 03:00 the clocks go back to 02:00; two o'clock comes twice, and the day
        // has 25 hours.
        Moment{"BerlinFirstTwoOClock", zones::berlin, "2026-10-25 00:30:00", "2026-10-25", 2,
               "2026-10-25 00:00:00", "2026-10-25 01:00:00", "2026-10-25 23:00:00"},
        Moment{"BerlinSecondTwoOClock", zones::berlin, "2026-10-25 01:30:00", "2026-10-25", 2,
               "2026-10-25 01:00:00", "2026-10-25 02:00:00", "2026-10-25 23:00:00"},
        // Hours that start at half past in UTC.
        Moment{"India", zones::india, "2026-06-15 10:10:00", "2026-06-15", 15, "2026-06-15 09:30:00",
               "2026-06-15 10:30:00", "2026-06-15 18:30:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalTime, SecondsRoundDownToTheSecondTheMomentIsIn) {
    const WallTime at = utc("2026-06-15 13:45:30");
    EXPECT_EQ(unixSeconds(at + std::chrono::milliseconds(999)), unixSeconds(at));
    EXPECT_EQ(unixSeconds(at - std::chrono::milliseconds(1)), unixSeconds(at) - 1);
    EXPECT_EQ(unixSeconds(utc("1970-01-01 00:00:00")), 0);
}

TEST(LocalTime, CountsDaysBackAcrossMonthsYearsAndLeapDays) {
    using namespace std::chrono;
    struct Case {
        year_month_day from;
        int back;
        const char* day;
    };
    const Case cases[] = {
        {2026y / 6 / 15, 0, "2026-06-15"},
        {2026y / 3 / 1, 1, "2026-02-28"},
        {2024y / 3 / 1, 1, "2024-02-29"},
        {2027y / 1 / 1, 1, "2026-12-31"},
        {2026y / 12 / 18, 400, "2025-11-13"},
    };
    for (const Case& each : cases) EXPECT_EQ(dayText(daysBefore(each.from, each.back)), each.day) << each.day;
    const ScopedTimeZone zone(zones::berlin);
    EXPECT_EQ(dayText(localDate(utc("2026-01-10 23:30:00"))), "2026-01-11");
}

}  // namespace
}  // namespace whiskora
