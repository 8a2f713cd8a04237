/*
 * Fills a temporary SQLite file with made-up days for benchmarks to read. The first call to
 * shared() builds the one instance: its constructor makes the folder, then writes a batch per day
 * through a store that lives only as long as the constructor. Readers therefore open the file
 * after the writer has gone. The destructor deletes the folder at exit.
 */
#include "bench/diary/BusyHistory.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include <stdlib.h>

#include "diary/HistoryStore.h"
#include "diary/LocalTime.h"

namespace whiskora {

namespace {

// Ids as long as UUIDs and in no order, the most room a program's ids are likely to take.
std::string eventId(std::mt19937_64& random) {
    char id[40];
    // The shifts leave 32, 16, 12, 12 and 48 random bits, so the text is 36 characters and fits
    // the buffer with its terminator.
    std::snprintf(id, sizeof id, "%08llx-%04llx-4%03llx-8%03llx-%012llx",
                  static_cast<unsigned long long>(random() >> 32), static_cast<unsigned long long>(random() >> 48),
                  static_cast<unsigned long long>(random() >> 52), static_cast<unsigned long long>(random() >> 52),
                  static_cast<unsigned long long>(random() >> 16));
    return id;
}

// A busy day: every hour with keys and every minute active, and twenty events.
DiaryBatch busyDay(const std::string& day, int dayNumber, std::mt19937_64& random) {
    DiaryBatch batch;
    for (int hour = 0; hour < 24; ++hour) {
        // The mask has its low 60 bits set, one for each minute of the hour.
        batch.hours.push_back(HourCounts{day, hour, 1500 + hour * 37, (std::uint64_t{1} << 60) - 1});
    }
    constexpr DiaryEventKind kinds[] = {DiaryEventKind::stretch, DiaryEventKind::water, DiaryEventKind::pomodoro,
                                        DiaryEventKind::away};
    constexpr DiaryOutcome outcomes[] = {DiaryOutcome::acknowledged, DiaryOutcome::acknowledged,
                                         DiaryOutcome::completed, DiaryOutcome::over};
    const std::int64_t start = 1'780'000'000 + std::int64_t{dayNumber} * 86'400;
    for (int n = 0; n < 20; ++n) {
        DiaryEvent event;
        event.id = eventId(random);
        event.day = day;
        event.kind = kinds[n % 4];
        event.outcome = outcomes[n % 4];
        // Starts are 2,000 s apart and events last 600 s, so the twentieth ends 38,600 s after the
        // first began, with no overlap.
        event.start = start + n * 2'000;
        event.end = event.start + 600;
        if (event.kind == DiaryEventKind::stretch || event.kind == DiaryEventKind::water) event.seconds = 42;
        batch.events.push_back(std::move(event));
    }
    return batch;
}

}  // namespace

BusyHistory::BusyHistory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "whiskora-bench-XXXXXX").string();
    // On failure folder_ stays empty, which tells the destructor there is nothing to remove.
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    path_ = folder_ + "/history.sqlite3";
    const SystemWallClock clock;
    today_ = localDate(clock.now());
    HistoryStore store(path_, clock, [](const std::string& problem) { std::fprintf(stderr, "%s\n", problem.c_str()); });
    // Default seeding gives the same sequence in every run.
    std::mt19937_64 random;
    // Oldest day first: back runs from 399 down to 0 (today) while the day number rises from 1 to
    // 400.
    for (int back = days - 1; back >= 0; --back) {
        store.write(busyDay(dayText(daysBefore(today_, back)), days - back, random));
    }
}

BusyHistory::~BusyHistory() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

const BusyHistory& BusyHistory::shared() {
    static const BusyHistory history;
    return history;
}

}  // namespace whiskora
