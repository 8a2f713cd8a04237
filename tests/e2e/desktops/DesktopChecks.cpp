/*
 * Puts a window of one known colour on the screen and judges from a screenshot of the panel
 * whether that colour shows around the cat but not at its centre. The pixel checks share one
 * colour comparison with a tolerance, and they report in words, so an empty string means that
 * nothing was wrong. A separate helper looks up a line of a text file by its prefix.
 */
#include "tests/e2e/desktops/DesktopChecks.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "harness/PanelLayout.h"

namespace whiskora::testing {

namespace {

std::string text(const Rgb& c) {
    return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue);
}

}  // namespace

ColourWindow::ColourWindow(Display* display, const Area& area, const Rgb& colour) : display_(display) {
    // Packs eight bits a channel as 0xRRGGBB, so 200, 60, 160 becomes 0xC83CA0; this suits a
    // TrueColor visual with that layout.
    const unsigned long pixel = (static_cast<unsigned long>(colour.red) << 16) |
                                (static_cast<unsigned long>(colour.green) << 8) | static_cast<unsigned long>(colour.blue);
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), area.x, area.y,
                                  static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), 0, 0, pixel);
    // Placed by the program, as a user's window that was moved there.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = area.x;
    hints.y = area.y;
    hints.width = area.width;
    hints.height = area.height;
    XSetWMNormalHints(display, window_, &hints);
    XStoreName(display, window_, "cover");
    XMapRaised(display, window_);
    XFlush(display);
}

ColourWindow::~ColourWindow() {
    XDestroyWindow(display_, window_);
    // Without the flush the destroy request could wait in Xlib's buffer and the window stay on
    // screen.
    XFlush(display_);
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

std::vector<std::pair<int, int>> transparentPoints() {
    using namespace panel_layout;
    // Both 2 and width - 3 lie two pixels in from their edge.
    return {{2, 2}, {width - 3, 2}, {2, stripHeight / 2}, {width - 3, stripHeight / 2}, {width / 2, 2}};
}

std::string panelOverGround(const Screenshot& panel, const Rgb& ground) {
    using namespace panel_layout;
    std::ostringstream seen;
    const Rgb& cat = panel.at(catCentreX, catCentreY);
    // The centre must differ from the ground, while the points below must match it.
    if (near(cat, ground)) seen << "the cat's centre shows the ground (" << text(cat) << "); ";
    for (const auto& [x, y] : transparentPoints()) {
        if (!near(panel.at(x, y), ground)) seen << "(" << x << "," << y << ") is " << text(panel.at(x, y)) << ", not the ground; ";
    }
    return seen.str();
}

std::string lineStartingWith(const std::string& path, const std::string& prefix) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(prefix)) return line;
    }
    return {};
}

}  // namespace whiskora::testing
