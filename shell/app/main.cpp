#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QTimer>

#include "shell/app/AppDelegate.h"
#include "shell/app/CommandLine.h"
#include "shell/app/StartupDisplay.h"

int main(int argc, char** argv) {
    if (const auto status = whiskora::answerCommandLine(argc, argv)) return *status;
    if (const auto problem = whiskora::prepareDisplay()) {
        std::fprintf(stderr, "whiskora: %s\n", problem->c_str());
        return EXIT_FAILURE;
    }

    QApplication app(argc, argv);
    // The cat lives in a tool window; closing prompts must never end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    whiskora::AppDelegate delegate;
    QTimer::singleShot(0, [&delegate] { delegate.applicationDidFinishLaunching(); });
    return app.exec();
}
