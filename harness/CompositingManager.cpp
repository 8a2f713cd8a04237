/*
 * Runs picom on an X display for as long as the object lives, and judges it by whether the
 * compositor selection is owned, not by the process. Construction returns once the selection is
 * owned, or records a failure with picom's log; stop() ends the child and waits for the selection
 * to be free again.
 */
#include "harness/CompositingManager.h"

#include "backends/x11/CompositorSelection.h"
#include "harness/Waiting.h"

namespace whiskora::testing {

CompositingManager::CompositingManager(const std::string& displayName, const std::vector<std::string>& options,
                                       const std::string& logFolder)
    : connection_(DisplayConnection::open(displayName.c_str())) {
    if (!connection_) {
        failure_ = "cannot connect to " + displayName;
        return;
    }
    std::vector<std::string> argv{"picom", "--backend", "xrender"};
    argv.insert(argv.end(), options.begin(), options.end());
    const std::string log = logFolder.empty() ? "/dev/null" : logFolder + "/picom.log";
    picom_ = std::make_unique<ChildProcess>(argv, ChildProcess::Environment{{"DISPLAY", displayName}}, log);
    if (!waitUntil([this] { return compositorSelectionOwned(connection_.get()); }, 60)) {
        failure_ = "picom did not start: " + fileText(log);
    }
}

CompositingManager::~CompositingManager() { stop(); }

bool CompositingManager::stop() {
    if (!picom_) return true;
    // Leaves picom_ null, so a further call, such as the destructor's, returns at once.
    picom_.reset();
    return waitUntil([this] { return !compositorSelectionOwned(connection_.get()); }, 60);
}

}  // namespace whiskora::testing
