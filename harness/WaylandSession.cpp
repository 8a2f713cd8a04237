/*
 * Builds a test session in layers: a temporary directory, a desktop that is given it, then the
 * program on that desktop. The first layer to fail leaves its reason in failure_ and the later
 * ones unbuilt, so failure() has to be checked first.
 */
#include "harness/WaylandSession.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace whiskora::testing {

WaylandSession::WaylandSession(WaylandDesktopKind kind, ChildProcess::Environment inputDevices) {
    std::string pattern = (std::filesystem::temp_directory_path() / "whiskora-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        failure_ = "no temporary directory";
        return;
    }
    directory_ = pattern;
    desktop_ = std::make_unique<WaylandDesktop>(kind, directory_);
    if (!desktop_->failure().empty()) {
        failure_ = std::string(nameOf(kind)) + ": " + desktop_->failure();
        return;
    }
    program_ = std::make_unique<WaylandProgram>(*desktop_, std::move(inputDevices));
    failure_ = program_->failure();
}

WaylandSession::~WaylandSession() {
    // The program keeps a reference to the desktop, so it goes first; the directory goes last.
    program_.reset();
    desktop_.reset();
    std::error_code ignored;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
}

std::string WaylandSession::appOutput() const { return program_ ? program_->output() : std::string(); }

Screenshot WaylandSession::grab(const Area& area) const { return desktop_->grab(area).value_or(Screenshot(area)); }

}  // namespace whiskora::testing
