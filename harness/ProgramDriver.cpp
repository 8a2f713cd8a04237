/*
 * Plays the user of the running program: it moves the pointer, clicks and types through input_,
 * then reads the screen or the window list to see what came of it. Waits for a visible effect let
 * the next action meet the program in a known state: a menu is known by being a new window, a
 * prompt by title and focus, a drag by the cat's pixels and the panel's place. Positions in the
 * panel become screen coordinates through the panel's place at that moment.
 */
#include "harness/ProgramDriver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "harness/PanelLayout.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {

ProgramDriver::ProgramDriver(const VirtualDesktop& desktop, Program& program)
    : desktop_(desktop), program_(program), input_(desktop.connection()) {}

std::pair<int, int> ProgramDriver::catCentre() const {
    const Area area = panel();
    return {area.x + panel_layout::catCentreX, area.y + panel_layout::catCentreY};
}

// The middle of a cell, counted from the panel's corner and not the screen's: with cells of 4
// points, column 2 would give 2 × 4 + 2 = 10.
std::pair<int, int> ProgramDriver::cell(int column, int row) {
    using namespace panel_layout;
    return {column * cellSize + cellSize / 2, catAreaTop + row * cellSize + cellSize / 2};
}

Rgb ProgramDriver::pixel(int x, int y) const {
    const auto shot = grabScreen(display(), {x, y, 1, 1});
    // No real colour has negative parts, so a failed grab never matches one that is waited for.
    return shot ? shot->at(0, 0) : Rgb{-1, -1, -1};
}

Rgb ProgramDriver::panelPixel(int x, int y) const {
    const Area area = panel();
    return pixel(area.x + x, area.y + y);
}

bool ProgramDriver::waitPixel(int x, int y, const Rgb& colour, double seconds) const {
    return waitUntil([&] { return pixel(x, y) == colour; }, seconds);
}

bool ProgramDriver::waitNotPixel(int x, int y, const Rgb& colour, double seconds) const {
    return waitUntil([&] { return !(pixel(x, y) == colour); }, seconds);
}

bool ProgramDriver::waitPanelAt(int x, int y, double seconds) const {
    return waitUntil([&] { return panel().x == x && panel().y == y; }, seconds);
}

std::vector<unsigned long> ProgramDriver::windows() const { return visibleWindows(display(), {{}, {}, program_.pid()}); }

std::optional<unsigned long> ProgramDriver::openMenu(int x, int y) const {
    // Taken before the click, so that the menu can be told as the window of the program that was
    // not there yet.
    const std::vector<unsigned long> before = windows();
    input_.jumpTo(x, y);
    input_.click(3);
    std::optional<unsigned long> menu;
    waitUntil([&] {
        for (const unsigned long window : windows()) {
            if (std::find(before.begin(), before.end(), window) == before.end()) menu = window;
        }
        return menu.has_value();
    });
    return menu;
}

bool ProgramDriver::menuKeys(unsigned long menu, const std::vector<std::string>& keys) const {
    std::size_t left = keys.size();
    for (const std::string& key : keys) {
        // With three keys, left falls to 2, 1 and 0, so the third alone goes through sendKeyDown,
        // and its result is the answer. An empty list counts as done.
        if (--left == 0) return input_.sendKeyDown(menu, key);
        if (!input_.sendKey(menu, key)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool ProgramDriver::waitClosed(unsigned long window, double seconds) const {
    return waitUntil(
        [&] {
            const auto shown = visibleWindows(display(), {});
            return std::find(shown.begin(), shown.end(), window) == shown.end();
        },
        seconds);
}

bool ProgramDriver::chooseFromEnd(int fromEnd) const {
    const auto [x, y] = catCentre();
    const auto menu = openMenu(x, y);
    return menu && pickFromEnd(*menu, fromEnd) && waitClosed(*menu);
}

bool ProgramDriver::pickFromEnd(unsigned long menu, int fromEnd) const {
    // fromEnd is 1 for the last row, so 2 sends Up twice. The count relies on the first Up landing
    // on the last row.
    for (int row = 0; row < fromEnd; ++row) {
        if (!input_.sendKey(menu, "Up")) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return input_.sendKeyDown(menu, "Return");
}

std::optional<int> ProgramDriver::rowFromEnd(const std::string& label, const MenuModelState& state) const {
    // A copy, as the caller's state stays as it is; both fields below may be left unset by the
    // caller.
    MenuModelState shown = state;
    // The menu carries "Start at Login" and the history's rows too; whether they are ticked moves
    // no row.
    if (!shown.startAtLogin) shown.startAtLogin = false;
    if (!shown.keepHistory) shown.keepHistory = true;
    return menuRowFromEnd(label, shown);
}

bool ProgramDriver::choose(const std::string& label, const MenuModelState& state) const {
    const std::optional<int> fromEnd = rowFromEnd(label, state);
    return fromEnd && chooseFromEnd(*fromEnd);
}

std::optional<unsigned long> ProgramDriver::waitPrompt(const std::string& title) const {
    std::optional<unsigned long> prompt;
    const bool focused = waitUntil([&] {
        const auto found = visibleWindows(display(), {title, {}, program_.pid()});
        if (found.empty()) return false;
        prompt = found.front();
        // Finding the window is not enough: answerPrompt types without naming a window, so its
        // keys go wherever the focus is.
        return focusedWindow(display()) == *prompt;
    });
    return focused ? prompt : std::nullopt;
}

bool ProgramDriver::answerPrompt(unsigned long prompt, const std::string& text, double delaySeconds) const {
    // Selecting everything first makes the typed text replace what the prompt held.
    return input_.key("ctrl+a") && input_.type(text, delaySeconds) && input_.key("Return") && waitClosed(prompt);
}

bool ProgramDriver::bubbleShown() const {
    // One sample decides: the middle of the panel, 3 points above the strip's lower edge.
    return whitish(panelPixel(panel_layout::width / 2, panel_layout::stripHeight - 3));
}

bool ProgramDriver::badgeShown() const {
    const Area area = panel();
    // Covers x 40 to 80 and y 24 to 34 of the panel; a single clearly red pixel in there is
    // enough.
    const auto shot = grabScreen(display(), {area.x + 40, area.y + 24, 41, 11});
    return shot && std::any_of(shot->pixels().begin(), shot->pixels().end(),
                               [](const Rgb& p) { return p.red > 200 && p.green < 90 && p.blue < 90; });
}

std::optional<Screenshot> ProgramDriver::settled(const std::function<Area()>& where, double seconds) const {
    std::optional<Screenshot> last;
    const bool still = waitUntil(
        [&] {
            // where() is asked on each round, so a moving area is followed. Two grabs in a row
            // must be equal; a failed one empties last, and the comparison starts over.
            const auto now = grabScreen(display(), where());
            const bool same = now && last && *now == *last;
            last = now;
            return same;
        },
        seconds);
    return still ? last : std::nullopt;
}

bool ProgramDriver::catHeld(const Rgb& desktop) const {
    // Judged by one cell at the left edge, in row 14 counted from 0: another colour than the
    // desktop's counts as held, so the caller has to pass the colour really behind the panel.
    const auto [x, y] = cell(0, 14);
    return !(panelPixel(x, y) == desktop);
}

bool ProgramDriver::pressCat(const Rgb& desktop) const {
    const auto [x, y] = catCentre();
    input_.jumpTo(x, y);
    input_.press(1);
    return waitUntil([&] { return catHeld(desktop); });
}

bool ProgramDriver::releaseCat(const Rgb& desktop) const {
    input_.release(1);
    return waitUntil([&] { return !catHeld(desktop); });
}

bool ProgramDriver::moveHeldCat(int dx, int dy, int steps) const {
    // Whole steps only: 10 in 4 steps would move 2 each time and end at 8. steps must not be 0.
    if (dx % steps != 0 || dy % steps != 0) return false;
    const Area start = panel();
    for (int step = 1; step <= steps; ++step) {
        input_.moveBy(dx / steps, dy / steps);
        // With dx 30 in 3 steps the panel must stand 10, 20 and then 30 past its start. Waiting
        // after each move shows a lost step where it happens.
        if (!waitPanelAt(start.x + step * dx / steps, start.y + step * dy / steps)) return false;
    }
    return true;
}

bool ProgramDriver::dragCat(const Rgb& desktop, int dx, int dy, int steps) const {
    return pressCat(desktop) && moveHeldCat(dx, dy, steps) && releaseCat(desktop);
}

// Takes darker reds than badgeShown does: 150, 50, 50 counts here but is no badge pixel there.
int heartPixels(const Screenshot& shot) {
    return static_cast<int>(std::count_if(shot.pixels().begin(), shot.pixels().end(), [](const Rgb& p) {
        return p.red >= 120 && p.green <= 60 && p.blue <= 60;
    }));
}

// Walks the items backwards and counts those with a label: for Open, a divider, About and Quit,
// the answer is 2 for About and 3 for Open. Of two equal labels the one nearer the end wins.
std::optional<int> menuRowFromEnd(const std::string& label, const MenuModelState& state) {
    const std::vector<MenuItem> items = contextMenuItems(state);
    int fromEnd = 0;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->label.empty()) continue;  // a divider, which the keyboard passes over
        ++fromEnd;
        if (item->label == label) return fromEnd;
    }
    return std::nullopt;
}

// The bounds are exclusive and hold for all three parts, so 255, 255, 200 is not whitish.
bool whitish(const Rgb& colour) { return colour.red > 200 && colour.green > 200 && colour.blue > 200; }

}  // namespace whiskora::testing
