#include <QApplication>
#include <QTimer>

#include "shell/app/AppDelegate.h"

int main(int argc, char** argv) {
    // The panel's window hints and the system-wide input are X11's; under Wayland, XWayland serves.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // The cat lives in a tool window; closing prompts must never end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    whiskora::AppDelegate delegate;
    QTimer::singleShot(0, [&delegate] { delegate.applicationDidFinishLaunching(); });
    return app.exec();
}
