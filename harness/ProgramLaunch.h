#pragma once

#include <memory>
#include <string>
#include <vector>

#include "harness/ChildProcess.h"
#include "harness/Screenshot.h"

namespace whiskora::testing {

// The program started on a desktop, with its standard output and error in a file.
struct LaunchedProgram {
    std::unique_ptr<ChildProcess> process;
    // The panel as the window system placed it at launch.
    Area panel;
    // Empty once the program has finished launching; otherwise what went wrong.
    std::string failure;
};

// Starts the program and waits until its panel, on the desktop that `display` connects to, carries
// the launched mark.
LaunchedProgram launchProgram(_XDisplay* display, const std::vector<std::string>& argv,
                              const ChildProcess::Environment& environment, const std::string& outputPath);

}  // namespace whiskora::testing
