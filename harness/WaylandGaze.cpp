#include "harness/WaylandGaze.h"

#include <algorithm>
#include <optional>

#include "engine/PetState.h"
#include "harness/CatLooks.h"
#include "harness/PanelLayout.h"
#include "harness/UserInput.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {

std::string eyesFollowTheProgramsMouse(const WaylandDesktop& desktop, pid_t app, const std::function<void()>& wake,
                                       const std::function<void(int dx)>& moveMouse) {
    const auto panelNow = [&]() -> std::optional<Area> {
        const auto panel = launchedPanel(desktop.connection(), app);
        return panel ? windowArea(desktop.connection(), *panel) : std::nullopt;
    };
    wake();
    std::optional<Area> panel;
    // Back with room on either side.
    if (!waitUntil([&] { return (panel = panelNow()) && panel->x + panel->width < desktop.width() - 60; })) {
        return "the cat did not come back from the screen's edge";
    }
    const int centreY = panel->y + panel_layout::catCentreY;
    const int leftOfTheCat = std::max(0, panel->x + panel_layout::catCentreX - 250);
    // XWayland sees this move, and the program reads it at the mouse's next motion (a pixel, to and
    // fro): the eyes look at it, to the left.
    UserInput(desktop.connection()).moveTo(leftOfTheCat, centreY);
    const auto looks = [&](Direction direction) {
        const std::optional<Area> now = panelNow();
        return now && shows(desktop.grab(*now).value_or(Screenshot(*now)), lookOf(PetState::looking(direction)));
    };
    int nudge = 1;
    if (!waitUntil([&] {
            moveMouse(nudge);
            nudge = -nudge;
            return looks(Direction::left);
        })) {
        return "the eyes did not follow XWayland's pointer";
    }
    // Only the mouse moves now, to the right, past the cat.
    if (!waitUntil([&] {
            moveMouse(30);
            return looks(Direction::right);
        })) {
        return "the eyes did not follow the mouse";
    }
    return "";
}

}  // namespace whiskora::testing
