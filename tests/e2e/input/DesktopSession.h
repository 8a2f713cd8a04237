#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/input/ChildProcess.h"
#include "tests/e2e/input/VirtualDisplay.h"

struct _XDisplay;

namespace whiskora::testing {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Rgb&) const = default;
};

// A grab of the screen: pixels in X coordinates (top-left origin, y down).
class Screenshot {
public:
    Screenshot(int x, int y, int width, int height, std::vector<Rgb> pixels)
        : x_(x), y_(y), width_(width), height_(height), pixels_(std::move(pixels)) {}
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Relative to the grab's top-left corner.
    const Rgb& at(int px, int py) const { return pixels_[static_cast<std::size_t>(py * width_ + px)]; }
    void writePpm(const std::string& path) const;

private:
    int x_, y_, width_, height_;
    std::vector<Rgb> pixels_;
};

struct WindowFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct DesktopOptions {
    int screenWidth = 1280;
    int screenHeight = 800;
    // Extra environment of the program only.
    ChildProcess::Environment programEnvironment;
};

// The real program on a display of its own with a window manager, its settings and runtime
// folders in a fresh temporary directory, and a connection for reading the screen.
class DesktopSession {
public:
    explicit DesktopSession(const DesktopOptions& options = {});
    ~DesktopSession();

    // Empty when everything is up; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    const std::string& displayName() const { return display_.name(); }
    // The panel as the window system has placed it.
    const WindowFrame& panel() const { return panel_; }
    ChildProcess::Environment environment() const;
    pid_t appPid() const { return app_ ? app_->pid() : -1; }
    std::string appOutput() const;

    // Runs xdotool with these arguments to its end; true when it succeeded.
    bool xdotool(const std::vector<std::string>& arguments) const;
    Screenshot grab(const WindowFrame& area) const;
    // Fills the desktop behind every window with one colour.
    void paintDesktop(const Rgb& colour) const;
    // Grabs the panel until the check passes; false if it never did within the time.
    bool waitForPanel(const std::function<bool(const Screenshot&)>& check, double seconds = 30.0) const;
    // Tries the condition every 0.05 s until it holds; false if it never did within the time.
    bool waitUntil(const std::function<bool()>& condition, double seconds = 30.0) const;

private:
    bool windowManagerIsRunning() const;

    VirtualDisplay display_;
    std::string directory_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<ChildProcess> app_;
    _XDisplay* connection_ = nullptr;
    WindowFrame panel_;
    std::string failure_;
};

}  // namespace whiskora::testing
