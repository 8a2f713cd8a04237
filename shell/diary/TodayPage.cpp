/*
 * Shows today's part of a history report: a bar chart of key presses by hour above a form of text
 * figures. The constructor lays out the chart and the captions once, and showReport replaces the
 * values on each call. Durations, reminder tallies and breaks are worded by shared text helpers,
 * while plain counts are printed as numbers.
 */
#include "shell/diary/TodayPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "presentation/StatisticsTexts.h"
#include "shell/diary/BarChart.h"

namespace whiskora {

TodayPage::TodayPage(QWidget* parent)
    : QWidget(parent),
      keys_(new BarChart("Key presses per hour", {"Key presses"})),
      active_(new QLabel),
      stretch_(new QLabel),
      water_(new QLabel),
      glasses_(new QLabel),
      pomodoros_(new QLabel),
      breaks_(new QLabel) {
    keys_->setObjectName("keysPerHour");
    auto* figures = new QFormLayout;
    figures->addRow("Active time:", active_);
    figures->addRow("Stretch reminders:", stretch_);
    figures->addRow("Water reminders:", water_);
    figures->addRow("Glasses of water:", glasses_);
    figures->addRow("Pomodoros completed:", pomodoros_);
    figures->addRow("Breaks:", breaks_);
    auto* layout = new QVBoxLayout(this);
    // The stretch factor gives spare height to the chart, so the figures below keep their natural
    // size.
    layout->addWidget(keys_, 1);
    layout->addLayout(figures);
}

void TodayPage::showReport(const HistoryReport& report) {
    QStringList hours;
    std::vector<double> keys;
    for (std::size_t hour = 0; hour < report.keysPerHour.size(); ++hour) {
        // The label is the index itself, so the first bar is marked 0, and the chart has as many
        // bars as the report has hours.
        hours << QString::number(hour);
        keys.push_back(static_cast<double>(report.keysPerHour[hour]));
    }
    keys_->setBars(hours, {keys});
    const DaySummary& today = report.today;
    active_->setText(QString::fromStdString(durationText(today.activeMinutes)));
    stretch_->setText(QString::fromStdString(tallyText(today.stretch)));
    water_->setText(QString::fromStdString(tallyText(today.water)));
    // The same count that goes into the water tally above: each water reminder taken counts as one
    // glass, so 3 taken shows 3.
    glasses_->setText(QString::number(today.water.taken));
    pomodoros_->setText(QString::number(today.pomodorosCompleted));
    breaks_->setText(QString::fromStdString(breaksText(today.breaks, today.breakSeconds)));
}

}  // namespace whiskora
