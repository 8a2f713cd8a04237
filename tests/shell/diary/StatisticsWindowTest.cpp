/*
 * Drives the statistics window on a virtual clock and judges its charts mostly by the pixels they
 * draw. The fixture owns the report and the CSV text that the window's callbacks hand out, so a
 * test changes those and then opens or refreshes the window, or advances the loop by a minute, to
 * have them read again. Pictures of the charts are scanned for a palette colour, which turns bars
 * into heights that can be compared as ratios. Other tests follow when the history is read, how an
 * export ends and what the keyboard reaches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/shell/view/ViewFixture.h"

#include "shell/diary/BarChart.h"
#include "shell/diary/ChartLook.h"
#include "shell/diary/StatisticsWindow.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace whiskora {
namespace {

// The hour serves as an index unchecked, so it must be one the report has a place for; an hour
// given twice keeps its last count.
HistoryReport reportWithKeys(std::initializer_list<std::pair<int, std::int64_t>> keysPerHour) {
    HistoryReport report;
    for (const auto& [hour, keys] : keysPerHour) report.keysPerHour[static_cast<std::size_t>(hour)] = keys;
    // 2026-11-19 to 2026-12-18: today last.
    for (int day = 0; day < 30; ++day) {
        // The first twelve days are November's: day 0 gives 19 and day 11 gives 30. Day 12 gives
        // 12 - 11 = 1 December, and day 29 gives the 18th.
        const int month = day < 12 ? 11 : 12;
        const int date = day < 12 ? 19 + day : day - 11;
        report.days.emplace_back().day = QString::asprintf("2026-%02d-%02d", month, date).toStdString();
    }
    return report;
}

QPalette paletteOf(QColor window, QColor text, QColor highlight) {
    // The constructor derives the remaining roles from this one colour; those set below are exact,
    // which matters because the tests compare pixels with Highlight and Window.
    QPalette palette(window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Highlight, highlight);
    return palette;
}

const QPalette light = paletteOf(QColor(0xf4, 0xf4, 0xf4), QColor(0x20, 0x20, 0x20), QColor(0x1f, 0x6f, 0xd0));
const QPalette dark = paletteOf(QColor(0x24, 0x24, 0x28), QColor(0xe8, 0xe8, 0xe8), QColor(0x6a, 0xb0, 0xff));

QImage picture(QWidget& widget, int ratio = 1) {
    QImage image(widget.size() * ratio, QImage::Format_ARGB32);
    // The image has ratio times the widget's pixels each way, and this makes the painter scale to
    // match: a widget of 300 by 200 at ratio 2 fills 600 by 400 instead of one corner. The fill
    // comes before rendering because a new QImage holds undefined pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

// The window on the virtual loop, reading a report the test sets, in a palette the test chooses.
struct StatisticsFixture {
    explicit StatisticsFixture(const QPalette& palette = light) : saved(QApplication::palette()) {
        // The members, the window among them, are built before this body runs, so the window meets
        // the chosen palette as a change, not at its construction.
        QApplication::setPalette(palette);
    }
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    ~StatisticsFixture() { QApplication::setPalette(saved); }

    QPalette saved;
    VirtualLoop loop;
    HistoryReport report = reportWithKeys({});
    // Mixed line ends, a quoted comma, a letter outside ASCII and no final line end: an export
    // that translated, re-encoded or completed the text would not match it.
    std::string csv = "day,keys\r\n2026-12-18,42\r\ncafé,\"1,5\"";
    int reads = 0;
    // Declared last because it is built with the loop and its callbacks read the members above; it
    // is thus also destroyed before them. The callbacks look the members up at each call, so a
    // test's new report shows at the next read.
    StatisticsWindow window{[this](int days) {
                                ++reads;
                                EXPECT_EQ(days, 30);
                                return report;
                            },
                            [this] { return csv; }, loop};

    void open() {
        window.present();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    BarChart& keysChart() { return *window.findChild<BarChart*>("keysPerHour"); }
};

// The bars of one colour, left to right: for each, its height in pixels (its tallest column).
std::vector<int> barHeights(const QImage& image, const QColor& colour) {
    std::vector<int> heights;
    bool inBar = false;
    for (int x = 0; x < image.width(); ++x) {
        const int column = countPixels(image, QRect(x, 0, 1, image.height()), [&](QRgb p) { return near(p, colour); });
        // A coloured column after one without colour starts a new bar, and its entry must exist
        // before the next line raises it. Columns with 0, 5, 7, 0 and 3 matching pixels give the
        // heights 7 and 3. Bars of one colour that touch would count as one, and a legend's mark
        // counts as a bar.
        if (column > 0 && !inBar) heights.push_back(0);
        if (column > 0) heights.back() = std::max(heights.back(), column);
        inBar = column > 0;
    }
    return heights;
}

TEST(StatisticsWindow, KeyBarsFollowTheDataAndAnHourWithoutKeysHasNone) {
    StatisticsFixture f;
    f.report = reportWithKeys({{9, 300}, {14, 100}});
    f.open();
    const QColor bars = light.color(QPalette::Highlight);
    std::vector<int> heights = barHeights(picture(f.keysChart()), bars);
    ASSERT_EQ(heights.size(), 2u) << "no bar for the 22 hours without keys";
    // 300 keys against 100 should give three times the height; the tolerance leaves room for whole
    // pixels and blended edges.
    EXPECT_NEAR(double(heights[0]) / heights[1], 3.0, 0.3) << heights[0] << " against " << heights[1];

    // The next minute's read turns them round.
    f.report = reportWithKeys({{9, 100}, {14, 300}});
    f.loop.advance(60);
    heights = barHeights(picture(f.keysChart()), bars);
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_NEAR(double(heights[1]) / heights[0], 3.0, 0.3) << heights[1] << " against " << heights[0];
}

// The week and the month are the report's last days, oldest first and today last; the stretches
// stack those taken under those snoozed or missed.
TEST(StatisticsWindow, DayTabsShowTheLastDaysWithStretchesStacked) {
    StatisticsFixture f;
    // Day 0 is the oldest of the thirty and day 29 is today. The week covers days 23 to 29, so it
    // includes day 27 but not day 0.
    f.report.days[0].pomodorosCompleted = 1;
    f.report.days[29].pomodorosCompleted = 3;
    f.report.days[27].stretch = {.shown = 4, .taken = 2, .snoozed = 1, .missed = 1};
    f.open();
    auto* tabs = f.window.findChild<QTabWidget*>();
    const auto chartOf = [&](int tab, const char* name) -> BarChart& {
        // The tab is made current before its chart is drawn, so that the page is shown and laid
        // out at its real size.
        tabs->setCurrentIndex(tab);
        return *tabs->widget(tab)->findChild<BarChart*>(name);
    };
    const QColor taken = light.color(QPalette::Highlight);
    const QColor notTaken = ChartLook::of(light).bars[1];

    std::vector<int> month = barHeights(picture(chartOf(2, "pomodoros")), taken);
    ASSERT_EQ(month.size(), 2u) << "the oldest day and today";
    EXPECT_NEAR(double(month[1]) / month[0], 3.0, 0.3);
    EXPECT_EQ(barHeights(picture(chartOf(1, "pomodoros")), taken).size(), 1u) << "the oldest is not in the week";

    const QImage stretches = picture(chartOf(1, "stretches"));
    const std::vector<int> takenBars = barHeights(stretches, taken);
    const std::vector<int> notTakenBars = barHeights(stretches, notTaken);
    ASSERT_EQ(takenBars.size(), 2u) << "the bar, and the legend's mark";
    ASSERT_EQ(notTakenBars.size(), 2u);
    // The scan runs from left to right and the bar comes before the legend's mark, so index 0 is
    // the bar in both lists. Two taken equal one snoozed plus one missed, hence equal heights to
    // within a pixel.
    EXPECT_NEAR(takenBars[0], notTakenBars[0], 1) << "two taken against one snoozed and one missed";
    int stacked = 0;
    for (int x = 0; x < stretches.width(); ++x) {
        const QRect column(x, 0, 1, stretches.height());
        // Adds 1 for a column of pixels that holds both colours, which happens across a bar's
        // width only if one part stands above the other.
        stacked += countPixels(stretches, column, [&](QRgb p) { return near(p, taken); }) > 0 &&
                   countPixels(stretches, column, [&](QRgb p) { return near(p, notTaken); }) > 0;
    }
    EXPECT_GT(stacked, 5) << "one on the other, not side by side";

    // A history shorter than a week shows the days it has.
    f.report.days.resize(2);
    f.window.refresh();
    // axes() returns pointers to the base class, which has no count of its own, so the number of
    // categories is asked for by property name.
    EXPECT_EQ(chartOf(1, "pomodoros").chart()->axes(Qt::Horizontal).front()->property("count").toInt(), 2);
}

// The charts sit in the desktop's colours, and take new ones when the desktop's palette changes.
TEST(StatisticsWindow, FollowsTheLightOrDarkPalette) {
    StatisticsFixture f;
    f.report = reportWithKeys({{9, 300}});
    f.open();
    const struct {
        const QPalette& palette;
        QChart::ChartTheme theme;
        bool darkBackground;
    } cases[] = {{dark, QChart::ChartThemeDark, true}, {light, QChart::ChartThemeLight, false}};
    for (const auto& c : cases) {
        QApplication::setPalette(c.palette);
        QApplication::processEvents();
        BarChart& chart = f.keysChart();
        EXPECT_EQ(chart.chart()->theme(), c.theme);
        for (QWidget* widget : {static_cast<QWidget*>(&f.window), static_cast<QWidget*>(&chart)}) {
            const QImage image = picture(*widget);
            // A pixel near the corner stands for the background. The dark window colour has a
            // lightness of 38 and the light one 244, so 100 separates them clearly.
            const int lightness = QColor(image.pixel(3, 3)).lightness();
            EXPECT_EQ(lightness < 100, c.darkBackground) << widget->metaObject()->className() << " " << lightness;
        }
        EXPECT_EQ(barHeights(picture(chart), c.palette.color(QPalette::Highlight)).size(), 1u)
            << "the bars in the palette's highlight";
    }
}

// Drawn at twice the density, the charts are drawn anew from their vectors: a bar's edge blends
// into the background over one device pixel at most, and there is detail finer than two device
// pixels, which a picture drawn at one and scaled up cannot have.
TEST(StatisticsWindow, IsCrispAtDoubleDensity) {
    StatisticsFixture f;
    // The hours lie apart so that background shows between the bars, and all four counts differ so
    // that the row below has to be found from the shortest.
    f.report = reportWithKeys({{3, 50}, {9, 300}, {14, 100}, {22, 180}});
    f.open();
    const QImage image = picture(f.keysChart(), 2);
    const QColor bar = light.color(QPalette::Highlight);
    const QColor background = light.color(QPalette::Window);
    const auto isBar = [&](int x, int y) { return near(image.pixel(x, y), bar); };
    const auto isBackground = [&](int x, int y) { return near(image.pixel(x, y), background); };

    // A row through every bar: just below the shortest's top.
    std::vector<int> tops;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (isBar(x, y)) {
                // Only the topmost bar pixel of a column is kept. As y grows downwards, the
                // largest of these tops belongs to the shortest bar, and a row 4 pixels below it
                // is past that bar's blended top edge.
                tops.push_back(y);
                break;
            }
        }
    }
    ASSERT_FALSE(tops.empty());
    const int row = *std::max_element(tops.begin(), tops.end()) + 4;
    int edges = 0;
    // Two columns are left out at either side because the checks look at x - 2 and x + 2.
    for (int x = 2; x < image.width() - 2; ++x) {
        const bool start = isBar(x, row) && !isBar(x - 1, row);
        const bool end = isBar(x, row) && !isBar(x + 1, row);
        if (start) {
            // The pixel at x - 1 may be a blend of bar and background, but the one beyond it must
            // be pure background.
            EXPECT_TRUE(isBackground(x - 2, row)) << "blurred left edge at " << x;
        }
        if (end) {
            EXPECT_TRUE(isBackground(x + 2, row)) << "blurred right edge at " << x;
        }
        edges += start + end;
    }
    EXPECT_EQ(edges, 8) << "four bars, each with two edges";

    int finer = 0;
    // Goes through the image in blocks of two by two, the area one pixel would fill if merely
    // scaled up. A block counts as finer when one of its other three pixels differs from its
    // corner.
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            finer += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                     image.pixel(x + 1, y + 1) != corner;
        }
    }
    EXPECT_GT(finer, 0);
}

TEST(StatisticsWindow, ReadsOnShowingAndOnceAMinuteOnlyWhileOpenHoldingNoTimers) {
    StatisticsFixture f;
    f.loop.advance(600);
    EXPECT_EQ(f.reads, 0) << "nothing read before it is opened";
    f.open();
    EXPECT_EQ(f.reads, 1);
    EXPECT_FALSE(f.loop.isModal()) << "the cat's timers run on";
    EXPECT_FALSE(f.window.isModal());
    // The minute runs from the opening: after 59 seconds there is still one read, and the 60th
    // second brings the second.
    f.loop.advance(59);
    EXPECT_EQ(f.reads, 1);
    f.loop.advance(1);
    EXPECT_EQ(f.reads, 2);
    f.loop.advance(60);
    EXPECT_EQ(f.reads, 3);

    f.window.close();
    EXPECT_FALSE(f.window.isVisible());
    f.loop.advance(600);
    EXPECT_EQ(f.reads, 3) << "nothing read while closed";

    f.open();
    EXPECT_EQ(f.reads, 4) << "read afresh on opening again";
    f.window.present();
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_EQ(f.reads, 4) << "opened again while open: only raised";
    f.loop.advance(60);
    // Exactly one more read: presenting the open window again has not set a second minute timer
    // going beside the first.
    EXPECT_EQ(f.reads, 5);
}

// A history that cannot be read leaves the figures last read and says why; once it reads again,
// the message goes.
TEST(StatisticsWindow, AHistoryThatCannotBeReadKeepsTheLastFigures) {
    VirtualLoop loop;
    bool broken = false;
    StatisticsWindow window(
        [&](int) {
            // The exception's text is what the window is expected to show after its own words.
            if (broken) throw std::runtime_error("disk I/O error");
            return reportWithKeys({{9, 300}});
        },
        [] { return std::string(); }, loop);
    window.present();
    auto* problem = window.findChild<QLabel*>("problem");
    // isHidden() tells whether the label itself was hidden, whatever the state of the windows
    // around it.
    EXPECT_TRUE(problem->isHidden());
    broken = true;
    loop.advance(60);
    EXPECT_FALSE(problem->isHidden());
    EXPECT_EQ(problem->text(), "The history cannot be read: disk I/O error");
    auto* chart = window.findChild<BarChart*>("keysPerHour");
    // One bar is still drawn, so the failed read has not emptied the chart. The colour comes from
    // the application because no fixture sets a palette here.
    EXPECT_EQ(barHeights(picture(*chart), QApplication::palette().color(QPalette::Highlight)).size(), 1u);
    broken = false;
    loop.advance(60);
    EXPECT_TRUE(problem->isHidden());
}

QMessageBox* openWarning() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A box that was closed can stay in the list until it is deleted, so only a visible one
        // counts.
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    }
    return nullptr;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

TEST(StatisticsWindow, ExportWritesExactlyTheCsvTextWhereTheUserChose) {
    StatisticsFixture f;
    QTemporaryDir folder;
    QString chosen = folder.filePath("history.csv");
    int asked = 0;
    f.window.chooseSavePathWith([&](QWidget& window) {
        EXPECT_EQ(&window, &f.window);
        ++asked;
        return chosen;
    });
    f.window.exportCsv();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(contentsOf(chosen), QByteArray::fromStdString(f.csv));

    // Again over it: replaced whole.
    f.csv = "day\n";
    // The new text is shorter than the first, so anything left of the old file would show behind
    // it.
    f.window.exportCsv();
    EXPECT_EQ(contentsOf(chosen), "day\n");
    EXPECT_EQ(openWarning(), nullptr);

    // Nowhere chosen: nothing written, nothing said.
    chosen.clear();
    f.window.exportCsv();
    EXPECT_EQ(openWarning(), nullptr);
}

TEST(StatisticsWindow, AnExportThatFailsSaysSoAndWritesNothing) {
    StatisticsFixture f;
    QTemporaryDir folder;
    // The folder in this path does not exist, so the file cannot be created.
    const QString nowhere = folder.filePath("missing/history.csv");
    f.window.chooseSavePathWith([&](QWidget&) { return nowhere; });
    f.window.exportCsv();
    QMessageBox* warning = openWarning();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->icon(), QMessageBox::Warning);
    EXPECT_TRUE(warning->text().startsWith("Whiskora could not export the history to " + nowhere + ": "))
        << warning->text().toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
    // Closed here so that openWarning() does not find this box in a later test.
    warning->close();
    QApplication::processEvents();
}

TEST(StatisticsWindow, IsUsableWithTheKeyboardAlone) {
    StatisticsFixture f;
    int exports = 0;
    // Returning no path lets the test count the requests without a file being written.
    f.window.chooseSavePathWith([&](QWidget&) {
        ++exports;
        return QString();
    });
    f.open();
    f.window.activateWindow();
    // Without an active window the application has no focus widget, and the key presses below
    // would have nowhere to go.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    EXPECT_EQ(f.window.windowTitle(), "Whiskora Statistics");
    auto* tabs = f.window.findChild<QTabWidget*>();
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i) names << tabs->tabText(i);
    EXPECT_EQ(names, (QStringList{"Today", "Last 7 Days", "Last 30 Days"}));
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(tabs->tabBar())) << "the keys start on the tabs";

    const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The focus widget is looked up at each press, so the keys follow the focus as a user's
        // would.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    };
    press(Qt::Key_Right);
    EXPECT_EQ(tabs->currentIndex(), 1);
    press(Qt::Key_Tab);
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    ASSERT_NE(button, nullptr) << "Tab goes past the charts to the button";
    EXPECT_EQ(button->text(), "Export CSV…");
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 2) << "Ctrl+Tab switches tabs from anywhere";
    // Qt reports Tab with Shift held as Backtab, so the way back through the tabs is sent as that
    // key with both modifiers.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Switching tabs must have left the focus on the button, or Space would not start the export.
    press(Qt::Key_Space);
    EXPECT_EQ(exports, 1);
    press(Qt::Key_Escape);
    EXPECT_FALSE(f.window.isVisible());
}

}  // namespace
}  // namespace whiskora
