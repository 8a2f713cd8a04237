/*
 * Times a statistics window from construction to its first painting, over the shared history file.
 * The window gets a callback that reads a report for a number of days, and another that turns 30
 * days into CSV. A failed read marks the benchmark as skipped with its message.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "bench/diary/BusyHistory.h"
#include "diary/HistoryReader.h"
#include "diary/StatsOutput.h"
#include "platform/testing/VirtualLoop.h"
#include "shell/diary/StatisticsWindow.h"

namespace whiskora {
namespace {

// "Statistics…" on a full history: the window made, its 30 days read and charted, and drawn once.
void openStatisticsWindow(benchmark::State& state) {
    const BusyHistory& history = BusyHistory::shared();
    const auto read = [&history, &state](int days) {
        return readReport(history.path(), history.today(), days,
                          [&state](const std::string& problem) { state.SkipWithError(problem.c_str()); });
    };
    VirtualLoop loop;
    for (auto _ : state) {
        StatisticsWindow window(read, [&read] { return dailyCsv(read(30).days); }, loop);
        window.present();
        // Grabbing renders the widget into a pixmap, so painting falls inside the timed loop.
        const QPixmap drawn = window.grab();
        benchmark::DoNotOptimize(drawn);
    }
}

BENCHMARK(openStatisticsWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace whiskora

int main(int argc, char** argv) {
    // Drawing needs fonts but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets and pixmaps need this object first, and it reads the platform variable while being
    // constructed.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
