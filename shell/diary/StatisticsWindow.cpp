/*
 * Shows the history in three tabs and exports it as CSV, knowing the data only through the two
 * callbacks it is given. Showing the window triggers a read and starts a repeating timer; hiding
 * it stops the timer. Each refresh makes one read and hands the same report to all three pages, or
 * shows the reason for a failure beneath the tabs. Exporting is separate: it asks for a path, gets
 * the text from its own callback and writes it.
 */
#include "shell/diary/StatisticsWindow.h"

#include <exception>
#include <utility>

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/diary/DaysPage.h"
#include "shell/diary/TextFile.h"
#include "shell/diary/TodayPage.h"
#include "shell/view/Prompts.h"
#include "shell/view/Warning.h"

namespace whiskora {

namespace {

constexpr Seconds kRefreshInterval = 60;
constexpr int kWeek = 7;
constexpr int kMonth = 30;

// Modal to the statistics alone: the cat goes on being clicked and dragged meanwhile.
QString askWhereToSave(QWidget& window) {
    QFileDialog dialog(&window, "Export CSV", QDir::home().filePath("whiskora-history.csv"), "CSV files (*.csv)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets this one: "june" is saved as "june.csv".
    dialog.setDefaultSuffix("csv");
    dialog.setWindowModality(Qt::WindowModal);
    // Cancelling gives an empty path, which exportCsv takes as a wish to do nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

StatisticsWindow::StatisticsWindow(Reader read, CsvText csv, MainLoop& loop, QWidget* parent)
    : QWidget(parent, Qt::Window),
      read_(std::move(read)),
      csv_(std::move(csv)),
      loop_(loop),
      chooseSavePath_(askWhereToSave),
      tabs_(new QTabWidget),
      today_(new TodayPage),
      week_(new DaysPage(kWeek)),
      month_(new DaysPage(kMonth)),
      problem_(new QLabel) {
    setWindowTitle("Whiskora Statistics");
    tabs_->addTab(today_, "Today");
    tabs_->addTab(week_, "Last 7 Days");
    tabs_->addTab(month_, "Last 30 Days");
    problem_->setObjectName("problem");
    problem_->setWordWrap(true);
    // Hidden until a read fails; refresh() alone shows and hides it.
    problem_->hide();
    auto* exportButton = new QPushButton("Export CSV…");
    connect(exportButton, &QPushButton::clicked, this, &StatisticsWindow::exportCsv);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(problem_, 1);
    buttons->addStretch();
    buttons->addWidget(exportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);

    // The keyboard alone: Tab from the tabs to the button, Ctrl+Tab through the tabs from anywhere,
    // Escape closes.
    setTabOrder(tabs_->tabBar(), exportButton);
    tabs_->tabBar()->setFocus();
    connect(new QShortcut(QKeySequence::NextChild, this), &QShortcut::activated, this,
            [this] { tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count()); });
    // The count is added before subtracting so that the remainder never comes from a negative
    // number: from tab 0 of 3, (0 + 3 - 1) % 3 gives 2, the last tab.
    connect(new QShortcut(QKeySequence::PreviousChild, this), &QShortcut::activated, this,
            [this] { tabs_->setCurrentIndex((tabs_->currentIndex() + tabs_->count() - 1) % tabs_->count()); });
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
    resize(760, 640);
}

StatisticsWindow::~StatisticsWindow() {
    // The timer's callback holds a bare pointer to this window, so it must not fire once the
    // window is gone.
    if (refreshing_) refreshing_->invalidate();
}

void StatisticsWindow::present() { bringToFront(*this); }

void StatisticsWindow::chooseSavePathWith(SavePathChooser choose) { chooseSavePath_ = std::move(choose); }

void StatisticsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    // Qt can send a show event again without our hideEvent having cleared the timer, so the check
    // keeps a second one from being started alongside the first.
    if (!refreshing_) refreshing_ = loop_.scheduleRepeating(kRefreshInterval, [this] { refresh(); });
}

void StatisticsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Emptying the member is what lets the next showEvent schedule a new timer.
    if (refreshing_) std::exchange(refreshing_, nullptr)->invalidate();
}

void StatisticsWindow::refresh() {
    HistoryReport report;
    try {
        // The longest span serves every page: the week page takes the last 7 of these days itself,
        // and the today page uses the report's separate figures for today.
        report = read_(kMonth);
    } catch (const std::exception& error) {
        problem_->setText(QString("The history cannot be read: %1").arg(QString::fromUtf8(error.what())));
        problem_->show();
        // Leaves before any page is touched, so the charts keep their last figures under the
        // message. The next successful read hides it again.
        return;
    }
    problem_->hide();
    today_->showReport(report);
    week_->showReport(report);
    month_->showReport(report);
}

void StatisticsWindow::exportCsv() {
    const QString path = chooseSavePath_(*this);
    if (path.isEmpty()) return;
    std::optional<QString> failure;
    try {
        // The text is produced before writeTextFile is entered, so if reading the history throws,
        // the chosen file has not been touched.
        failure = writeTextFile(path, csv_());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure) {
        showWarning("Whiskora", QString("Whiskora could not export the history to %1: %2").arg(path, *failure));
    }
}

}  // namespace whiskora
