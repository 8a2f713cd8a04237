#pragma once

#include <QWidget>

#include "diary/HistoryReport.h"

class QLabel;

namespace whiskora {

class BarChart;

// The day so far: key presses hour by hour, the active time, what became of the reminders, the
// glasses of water, the pomodoros completed and the breaks.
class TodayPage : public QWidget {
public:
    explicit TodayPage(QWidget* parent = nullptr);

    void showReport(const HistoryReport& report);

private:
    BarChart* keys_;
    QLabel* active_;
    QLabel* stretch_;
    QLabel* water_;
    QLabel* glasses_;
    QLabel* pomodoros_;
    QLabel* breaks_;
};

}  // namespace whiskora
