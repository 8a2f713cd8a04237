/*
 * Starts a child process, polls until its panel window turns up or the process ends, and records
 * where that panel sits or why there is none.
 */
#include "harness/ProgramLaunch.h"

#include <optional>

#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {

LaunchedProgram launchProgram(_XDisplay* display, const std::vector<std::string>& argv,
                              const ChildProcess::Environment& environment, const std::string& outputPath) {
    LaunchedProgram program;
    program.process = std::make_unique<ChildProcess>(argv, environment, outputPath);
    std::optional<unsigned long> window;
    const bool launched = waitUntil(
        [&] {
            window = launchedPanel(display, program.process->pid());
            // Ending also stops the wait, so a program that dies at once is reported then and not
            // at the time limit; `window` is still empty in that case, which the check below
            // relies on.
            return window || program.process->hasEnded();
        },
        60);
    if (!launched || !window) {
        program.failure = program.process->hasEnded() ? "the program ended while launching: " + fileText(outputPath)
                                                       : "the program did not finish launching";
        return program;
    }
    const std::optional<Area> area = windowArea(display, *window);
    if (!area) {
        program.failure = "the panel went away";
        return program;
    }
    program.panel = *area;
    return program;
}

}  // namespace whiskora::testing
