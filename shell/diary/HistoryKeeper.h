#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/SavedSettings.h"
#include "platform/WallClock.h"
#include "shell/view/MenuActions.h"

class QWidget;

namespace whiskora {

class DayRecorder;
class HistoryStore;
class MainLoop;
class PetStateMachine;
class SettingsStore;
class StatisticsWindow;

// The history of the day as the program keeps it: the file in the user's data folder, the
// recorder the cat tells what it lives through, the statistics window, and what the menus do with
// them ("Keep History" off records and writes nothing). What goes wrong with the file is told once,
// on stderr and in a warning, and the cat goes on. At the end, what is still unwritten is written.
class HistoryKeeper {
public:
    // The machine, loop, store and panel must outlive the keeper; the statistics window opens
    // beside the panel.
    HistoryKeeper(PetStateMachine& machine, MainLoop& loop, SettingsStore& store, const QWidget& panel);
    ~HistoryKeeper();
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

    HistoryActions actions();

private:
    void keep(bool on);
    void clear();
    void showStatistics();
    // Writes what the recorder holds, so that the window and the command line see it.
    void flush();

    PetStateMachine& machine_;
    MainLoop& loop_;
    const QWidget& panel_;
    SavedSettings settings_;
    SystemWallClock clock_;
    // Nothing where neither the environment nor the home folder gives a place for the file.
    std::optional<std::string> path_;
    std::unique_ptr<HistoryStore> file_;
    std::unique_ptr<DayRecorder> recorder_;
    std::unique_ptr<StatisticsWindow> window_;
};

}  // namespace whiskora
