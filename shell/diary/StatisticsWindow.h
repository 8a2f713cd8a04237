#pragma once

#include <functional>
#include <string>

#include <QString>
#include <QWidget>

#include "diary/HistoryReport.h"
#include "platform/MainLoop.h"

class QLabel;
class QTabWidget;

namespace whiskora {

class DaysPage;
class TodayPage;

// The history of the day in charts: today hour by hour, and the last 7 and 30 days, in the
// desktop's light or dark colours. It reads the history afresh on showing and once a minute while
// it shows, never while it is closed, and holds none of the cat's timers. Closing it only hides it:
// keep one and present it each time it is asked for.
class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    // The history of the last `days` days; where it lives is the caller's business.
    using Reader = std::function<HistoryReport(int days)>;
    // The daily table as CSV text.
    using CsvText = std::function<std::string()>;
    // Where "Export CSV…" saves, asked of the user; empty when they chose nowhere.
    using SavePathChooser = std::function<QString(QWidget& window)>;

    StatisticsWindow(Reader read, CsvText csv, MainLoop& loop, QWidget* parent = nullptr);
    ~StatisticsWindow() override;

    // Shows the window, or brings it to the front where it is open already.
    void present();
    // Asks where, then writes the CSV text there; a warning says so if it cannot.
    void exportCsv();
    // A file dialog unless told otherwise.
    void chooseSavePathWith(SavePathChooser choose);
    // Reads the history again and shows it, as the window does itself on showing and each minute:
    // for a history changed meanwhile (cleared, say). A history that cannot be read leaves the
    // figures last read, and the window says why.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Reader read_;
    CsvText csv_;
    MainLoop& loop_;
    SavePathChooser chooseSavePath_;
    TimerHandle refreshing_;
    QTabWidget* tabs_;
    TodayPage* today_;
    DaysPage* week_;
    DaysPage* month_;
    QLabel* problem_;
};

}  // namespace whiskora
