#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/diary/BusyHistory.h"
#include "diary/HistoryReader.h"

namespace whiskora {
namespace {

void readThirtyDays(benchmark::State& state) {
    const BusyHistory& history = BusyHistory::shared();
    for (auto _ : state) {
        HistoryReport report = readReport(history.path(), history.today(), 30, [&state](const std::string& problem) {
            state.SkipWithError(problem.c_str());
        });
        benchmark::DoNotOptimize(report);
    }
    // The store has let go of the file, so the write-ahead log is folded into it.
    std::error_code ignored;
    const auto bytes = static_cast<double>(std::filesystem::file_size(history.path(), ignored));
    state.counters["fileBytes"] = bytes;
    state.counters["bytesPerYear"] = bytes * 365 / BusyHistory::days;
}

BENCHMARK(readThirtyDays)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace whiskora
