#pragma once

#include <memory>
#include <optional>
#include <string>

#include "harness/ChildProcess.h"
#include "harness/Screenshot.h"
#include "harness/VirtualDesktop.h"

namespace whiskora::testing {

// The program as built beside the harness.
std::string programBinary();

// The program's home: a fresh temporary folder with its runtime, settings and data folders,
// removed on destruction. Programs started one after the other in it find what the last one left.
class ProgramHome {
public:
    ProgramHome();
    ~ProgramHome();
    ProgramHome(const ProgramHome&) = delete;
    ProgramHome& operator=(const ProgramHome&) = delete;

    // Empty when there is none.
    const std::string& folder() const { return folder_; }
    std::string runtimeFolder() const { return folder_ + "/runtime"; }
    std::string configFolder() const { return folder_ + "/config"; }
    std::string dataFolder() const { return folder_ + "/data"; }
    std::string historyFile() const { return dataFolder() + "/whiskora/history.sqlite3"; }
    std::string settingsFile() const { return configFolder() + "/whiskora/whiskora.ini"; }
    // Writes the settings file, making its folder.
    void writeSettings(const std::string& text) const;
    std::string settings() const;
    // Whether the settings file holds exactly this line.
    bool settingsHave(const std::string& line) const;

    // The program's environment on that desktop: an X11 session of its own, whatever session the
    // tests run from, or on a Wayland desktop the program's own choice of Qt platform, reading the
    // devices of a seat no device is on and an input service socket that nothing serves, so that
    // the machine's keyboards stay out.
    ChildProcess::Environment environment(const VirtualDesktop& desktop) const;

private:
    std::string folder_;
};

// The program started on a desktop, in a home; up once it has finished launching, that is once
// its panel carries the launched mark. Stopped (SIGTERM) on destruction if still running.
class Program {
public:
    Program(const VirtualDesktop& desktop, const ProgramHome& home, const std::string& binary = programBinary(),
            const ChildProcess::Environment& extraEnvironment = {});

    // Empty when it is up; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    pid_t pid() const { return process_->pid(); }
    unsigned long panelWindow() const { return panelWindow_; }
    // Where the panel is now; an empty area once it has gone.
    Area panel() const;
    // What it printed so far, on standard output and error.
    std::string output() const;

    bool hasEnded() { return process_->hasEnded(); }
    void signal(int number) const;
    // Its exit status once it has ended within the time (-1 for a signal); nothing while it runs.
    std::optional<int> waitForExit(double seconds = 30);

private:
    const VirtualDesktop& desktop_;
    std::string outputFile_;
    std::unique_ptr<ChildProcess> process_;
    unsigned long panelWindow_ = 0;
    std::string failure_;
};

}  // namespace whiskora::testing
