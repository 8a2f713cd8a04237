#pragma once

#include <string>
#include <vector>

#include "harness/ChildProcess.h"
#include "harness/Screenshot.h"

namespace whiskora::testing {

// A plain X11 window of one colour, shown and raised for as long as it lives.
class ColourWindow {
public:
    ColourWindow(_XDisplay* display, const Area& area, const Rgb& colour);
    ~ColourWindow();
    ColourWindow(const ColourWindow&) = delete;
    ColourWindow& operator=(const ColourWindow&) = delete;

    unsigned long id() const { return window_; }

private:
    _XDisplay* display_;
    unsigned long window_;
};

bool near(const Rgb& a, const Rgb& b, int tolerance = 8);

// Points of the panel, from its top-left corner, where nothing is drawn around a cat at rest.
std::vector<std::pair<int, int>> transparentPoints();

// What the panel shows over a ground of one colour: whether the cat is drawn over it at its centre
// and the ground shows through around it; a description of what was seen otherwise.
std::string panelOverGround(const Screenshot& panel, const Rgb& ground);

// The line of a text file that starts with `prefix`; empty when there is none.
std::string lineStartingWith(const std::string& path, const std::string& prefix);

}  // namespace whiskora::testing
