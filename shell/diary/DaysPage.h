#pragma once

#include <QWidget>

#include "diary/HistoryReport.h"

class QLabel;

namespace whiskora {

class BarChart;

// The last days, oldest first and today last: the active time of each, the stretches taken
// against those snoozed or missed, the pomodoros completed, and the stretch streak.
class DaysPage : public QWidget {
public:
    explicit DaysPage(int days, QWidget* parent = nullptr);

    // Shows the last of the report's days, as many as the page is for (fewer if it has fewer).
    void showReport(const HistoryReport& report);

private:
    const int days_;
    BarChart* active_;
    BarChart* stretches_;
    BarChart* pomodoros_;
    QLabel* streak_;
};

}  // namespace whiskora
