/*
 * Ties together the history file, the recorder that the state machine reports to, and the
 * statistics window. Events go from the machine to the recorder and from there to the file; the
 * window reads the file back through a callback that flushes the recorder first. The "keep
 * history" setting decides whether the recorder is attached to the machine and whether anything is
 * flushed. Without a data folder there is neither file nor recorder, so the methods test those
 * pointers before using them.
 */
#include "shell/diary/HistoryKeeper.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include <QString>

#include "diary/DayRecorder.h"
#include "diary/HistoryFile.h"
#include "diary/HistoryReader.h"
#include "diary/HistoryStore.h"
#include "diary/LocalTime.h"
#include "diary/StatsOutput.h"
#include "engine/PetStateMachine.h"
#include "shell/diary/StatisticsWindow.h"
#include "shell/view/PromptPlacement.h"
#include "shell/view/Warning.h"

namespace whiskora {

namespace {

// Days "Export CSV…" writes: those the window shows.
constexpr int kShownDays = 30;

void tell(const std::string& message) {
    std::fprintf(stderr, "whiskora: %s\n", message.c_str());
    showWarning("Whiskora", QString::fromStdString(message));
}

// Tells this run's events apart from those of another program writing the same file.
std::string randomInstanceId() {
    std::random_device device;
    char text[17];
    // Two 32-bit draws, padded to eight hex digits each, make 16 characters; the 17th place in the
    // buffer is for the terminating null.
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

}  // namespace

HistoryKeeper::HistoryKeeper(PetStateMachine& machine, MainLoop& loop, SettingsStore& store, const QWidget& panel)
    : machine_(machine), loop_(loop), panel_(panel), settings_(store),
      path_(historyFilePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
    if (!path_) {
        std::fputs("whiskora: no data folder (neither XDG_DATA_HOME nor HOME is set): no history is kept.\n", stderr);
        return;
    }
    file_ = std::make_unique<HistoryStore>(*path_, clock_, tell);
    // Built even when history is switched off, so that keep(true) has a recorder to attach later.
    // It uses the store made just above, which is declared before it and so is destroyed after it.
    recorder_ = std::make_unique<DayRecorder>(loop_, clock_, *file_, randomInstanceId());
    if (settings_.keepHistory()) machine_.setDiary(recorder_.get());
}

HistoryKeeper::~HistoryKeeper() {
    // The machine outlives the keeper, so it must let go of the recorder before the recorder is
    // destroyed. Only then is the rest written, and only if history is being kept.
    machine_.setDiary(nullptr);
    if (recorder_ && settings_.keepHistory()) recorder_->close();
}

HistoryActions HistoryKeeper::actions() {
    return {
        .showStatistics = [this] { showStatistics(); },
        .keepHistory = {[this] { return settings_.keepHistory(); }, [this](bool on) { keep(on); }},
        .clearHistory = [this] { clear(); },
    };
}

void HistoryKeeper::keep(bool on) {
    // Saved before the recorder is looked at, so the choice is remembered even where there is no
    // data folder.
    settings_.saveKeepHistory(on);
    if (!recorder_) return;
    if (on) {
        machine_.setDiary(recorder_.get());
        return;
    }
    machine_.setDiary(nullptr);
    // Detached first, so nothing new comes in after the unwritten events are dropped. What is
    // already in the file stays; only clear() deletes that.
    recorder_->discardUnwritten();
}

void HistoryKeeper::clear() {
    if (!file_) return;
    // What is still in memory belongs to the history being cleared.
    if (recorder_) recorder_->discardUnwritten();
    if (!file_->clear()) tell("The history could not be deleted: " + *path_);
    if (window_) window_->refresh();
}

void HistoryKeeper::flush() {
    if (recorder_ && settings_.keepHistory()) recorder_->flush();
}

void HistoryKeeper::showStatistics() {
    if (!window_) {
        const auto read = [this](int days) {
            // Brings the file up to date before it is read, so the figures include events still in
            // memory. With history off this does nothing, and the file is read as it stands.
            flush();
            if (!path_) return HistoryReport{};
            std::string problem;
            HistoryReport report = readReport(*path_, localDate(clock_.now()), days,
                                              [&problem](const std::string& message) { problem = message; });
            // The window keeps the figures it has and says why.
            if (!problem.empty()) throw std::runtime_error(problem);
            return report;
        };
        // Holds its own copy of the reader, so an export flushes and reads afresh, and a reading
        // problem is thrown from here too.
        const auto csv = [this, read] { return dailyCsv(read(kShownDays).days); };
        // Both callbacks use this keeper's members. The window is declared last and so is
        // destroyed first, while everything they touch still exists.
        window_ = std::make_unique<StatisticsWindow>(read, csv, loop_);
    }
    // The cat floats above every window: the statistics open beside it, not under it.
    if (!window_->isVisible()) placeBesidePanel(*window_, panel_);
    window_->present();
}

}  // namespace whiskora
