#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness/Program.h"
#include "harness/Screenshot.h"
#include "harness/UserInput.h"
#include "harness/VirtualDesktop.h"
#include "presentation/ContextMenuModel.h"

namespace whiskora::testing {

// Drives the program on its X11 desktop as a user would, and reads what it shows: the screen, its
// panel, its menus and prompts. Every wait is for a condition, with a generous time limit.
class ProgramDriver {
public:
    ProgramDriver(const VirtualDesktop& desktop, Program& program);

    const UserInput& input() const { return input_; }
    _XDisplay* display() const { return desktop_.connection(); }
    // Where the panel is now.
    Area panel() const { return program_.panel(); }
    // The middle of the cat on the screen, wherever the panel is.
    std::pair<int, int> catCentre() const;
    // The middle of a cell of the cat, in points from the panel's top-left corner.
    static std::pair<int, int> cell(int column, int row);

    Rgb pixel(int x, int y) const;
    // The pixel at (x, y) from the panel's top-left corner, wherever the panel is now.
    Rgb panelPixel(int x, int y) const;
    bool waitPixel(int x, int y, const Rgb& colour, double seconds = 30) const;
    bool waitNotPixel(int x, int y, const Rgb& colour, double seconds = 30) const;
    bool waitPanelAt(int x, int y, double seconds = 30) const;

    // The program's windows on the screen.
    std::vector<unsigned long> windows() const;
    // Jumps the pointer to (x, y) and right-clicks there; the window the program maps for it (the
    // cat's menu, or the tray's).
    std::optional<unsigned long> openMenu(int x, int y) const;
    // Presses these keys in the open menu, the last one closing it (pressed only). They go to the
    // menu window itself, so that none is lost before the menu has taken the keyboard.
    bool menuKeys(unsigned long menu, const std::vector<std::string>& keys) const;
    bool waitClosed(unsigned long window, double seconds = 30) const;
    // Right-clicks the cat and picks the menu's row `fromEnd` counted from the bottom ("Quit" is
    // 1) with the keyboard, then waits until the menu has closed.
    bool chooseFromEnd(int fromEnd) const;
    // Picks the open menu's row `fromEnd` counted from the bottom with the keyboard.
    bool pickFromEnd(unsigned long menu, int fromEnd) const;
    // Picks the row with that label as chooseFromEnd() does, counted among the rows the menu shows
    // in that state; false when it shows no such row.
    bool choose(const std::string& label, const MenuModelState& state) const;
    // Where the row with that label is, counted from the bottom, in the menu the program shows in
    // that state (with "Start at Login" and the history's rows); nothing when it shows no such row.
    std::optional<int> rowFromEnd(const std::string& label, const MenuModelState& state) const;
    // The window with that title once it has the keyboard focus.
    std::optional<unsigned long> waitPrompt(const std::string& title) const;
    // Replaces the focused field's text, typed a key every `delaySeconds`, and presses Return
    // ("OK"); true once the prompt has closed.
    bool answerPrompt(unsigned long prompt, const std::string& text, double delaySeconds = 0.02) const;
    // Whether the purr message's bubble shows: its bottom padding, just above its border in the
    // middle of the strip, is whitish.
    bool bubbleShown() const;

    // Whether the pomodoro badge's red digits show, somewhere in the middle of the strip above the cat.
    bool badgeShown() const;
    // The area (as `where` tells it at each look) once two grabs of it in a row are the same;
    // nothing if it never stood still within the time.
    std::optional<Screenshot> settled(const std::function<Area()>& where, double seconds = 30) const;

    // Whether the cat shows its held pose, the only one that fills the leftmost column of cells
    // (in cell row 14) over a desktop of that colour.
    bool catHeld(const Rgb& desktop) const;
    // Presses the left button on the middle of the cat and waits until it is held.
    bool pressCat(const Rgb& desktop) const;
    bool releaseCat(const Rgb& desktop) const;
    // Moves the pointer that holds the cat by (dx, dy) in `steps` equal steps, waiting each time
    // until the panel has followed.
    bool moveHeldCat(int dx, int dy, int steps) const;
    bool dragCat(const Rgb& desktop, int dx, int dy, int steps) const;

private:
    const VirtualDesktop& desktop_;
    Program& program_;
    UserInput input_;
};

// Where the row with that label is in the cat's menu in that state, counted from the bottom ("Quit"
// is 1) over the rows the keyboard stops at; nothing when there is no such row.
std::optional<int> menuRowFromEnd(const std::string& label, const MenuModelState& state);

// Whether all three channels are above 200.
bool whitish(const Rgb& colour);
// The hearts' pure red, also faded over the dark fur: how many pixels of the shot show it.
int heartPixels(const Screenshot& shot);

}  // namespace whiskora::testing
