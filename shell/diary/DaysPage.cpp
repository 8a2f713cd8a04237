/*
 * Draws a run of days as three bar charts and a streak line, filled from a history report. The
 * constructor builds the widgets once, and showReport then only gives them new data, so it can be
 * called again on every refresh. The number of days passed in decides how many bars are drawn, how
 * the labels are worded and whether they stand on end.
 */
#include "shell/diary/DaysPage.h"

#include <algorithm>
#include <iterator>

#include <QLabel>
#include <QVBoxLayout>

#include "presentation/StatisticsTexts.h"
#include "shell/diary/BarChart.h"

namespace whiskora {

DaysPage::DaysPage(int days, QWidget* parent)
    : QWidget(parent),
      days_(days),
      active_(new BarChart("Active minutes per day", {"Active minutes"})),
      stretches_(new BarChart("Stretch reminders per day", {"Taken", "Snoozed or missed"})),
      pomodoros_(new BarChart("Pomodoros completed per day", {"Pomodoros"})),
      streak_(new QLabel) {
    active_->setObjectName("activeTime");
    stretches_->setObjectName("stretches");
    pomodoros_->setObjectName("pomodoros");
    streak_->setObjectName("streak");
    auto* layout = new QVBoxLayout(this);
    for (BarChart* chart : {active_, stretches_, pomodoros_}) {
        // Decided once from the page's own length, not from how many days a report later brings.
        if (!dayLabelsSideBySide(days)) chart->standLabelsOnEnd();
        layout->addWidget(chart, 1);
    }
    layout->addWidget(streak_);
}

void DaysPage::showReport(const HistoryReport& report) {
    // Bounds the step back from the end of the list: a page of 7 given 30 days starts at the 23rd
    // index, while one given 3 days shows those 3 instead of stepping before the first.
    const auto shown = std::clamp<std::ptrdiff_t>(days_, 0, std::ssize(report.days));
    QStringList labels;
    std::vector<double> active, taken, notTaken, pomodoros;
    for (auto day = report.days.end() - shown; day != report.days.end(); ++day) {
        labels << QString::fromStdString(dayLabel(day->day, days_));
        active.push_back(day->activeMinutes);
        taken.push_back(day->stretch.taken);
        // Snoozed and missed share one bar: 2 snoozed and 1 missed give 3.
        notTaken.push_back(day->stretch.snoozed + day->stretch.missed);
        pomodoros.push_back(day->pomodorosCompleted);
    }
    // The labels and all the value lists grow together in the loop, so one index means the same
    // day in every chart.
    active_->setBars(labels, {active});
    stretches_->setBars(labels, {taken, notTaken});
    pomodoros_->setBars(labels, {pomodoros});
    streak_->setText(QString::fromStdString(streakText(report.stretchStreak)));
}

}  // namespace whiskora
