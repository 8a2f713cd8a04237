#pragma once

#include <optional>

namespace whiskora {

// Answers --help, --version and --stats and refuses anything else the program does not take,
// before any display is needed. Returns the exit status when the program should end here, nothing when the
// cat should start.
std::optional<int> answerCommandLine(int argc, char** argv);

}  // namespace whiskora
