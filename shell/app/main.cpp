/*
 * Starts the program in steps, of which the early ones can end it: the command line, the display,
 * then the lock of the running instance. What is left lives on main's stack and is torn down in
 * reverse once the loop returns, the delegate first and the application last.
 */
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QTimer>

#include "shell/app/AppDelegate.h"
#include "shell/app/CommandLine.h"
#include "shell/app/QuitOnSignals.h"
#include "shell/app/SingleInstance.h"
#include "shell/app/StartupDisplay.h"

int main(int argc, char** argv) {
    if (const auto status = whiskora::answerCommandLine(argc, argv)) return *status;
    // Where the panel's display and the system-wide input come from.
    const whiskora::SessionKind session =
        whiskora::sessionKindOf(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
    // Before QApplication, which reads the platform variables set here when it is constructed.
    if (const auto problem = whiskora::prepareDisplay(session)) {
        std::fprintf(stderr, "whiskora: %s\n", problem->c_str());
        return EXIT_FAILURE;
    }

    QApplication app(argc, argv);
    // The cat lives in a tool window; closing prompts must never end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const char* display = std::getenv("DISPLAY");
    const whiskora::SingleInstance instance(display != nullptr ? display : "");
    if (!instance.isFirst()) {
        std::puts("Whiskora is already running.");
        return EXIT_SUCCESS;
    }
    const whiskora::QuitOnSignals quitOnSignals;

    whiskora::AppDelegate delegate(session);
    // Runs once the event loop has started, so a quit() called from there takes effect.
    QTimer::singleShot(0, [&delegate] { delegate.applicationDidFinishLaunching(); });
    return app.exec();
}
