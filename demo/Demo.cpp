// Plays a short session with the cat on a virtual desktop of its own and saves screenshots into a
// folder: typing in another window, the pointer around and over the cat, a drag, hiding and
// waking, the menu. Each step waits until the cat shows what the step is about, however busy the
// machine. Stops everything it started.
//   whiskora_demo FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>
#include <optional>
#include <string>

#include "harness/BackgroundInput.h"
#include "harness/ClientWindow.h"
#include "harness/DesktopBackground.h"
#include "harness/PanelLayout.h"
#include "harness/Program.h"
#include "harness/ProgramDriver.h"
#include "harness/ScreenshotFile.h"
#include "harness/VirtualDesktop.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace {

using namespace whiskora::testing;
namespace layout = panel_layout;

// Doubles as the test for "nothing drawn here": main paints the whole desktop with it before the
// program starts, so a sampled pixel of another colour belongs to something on top.
constexpr Rgb desktopColour{58, 110, 165};

void say(const std::string& line) {
    std::fprintf(stderr, "-- %s\n", line.c_str());
}

// Takes the pictures and does the waiting for play. It keeps references to the desktop and the
// program, so both must outlive it; a step that fails throws, and main reports it.
class Demo {
public:
    Demo(const VirtualDesktop& desktop, Program& program, std::string folder)
        : desktop_(desktop), program_(program), driver_(desktop, program), folder_(std::move(folder)) {}

    const ProgramDriver& driver() const { return driver_; }

    // The panel where it is now, with `margin` pixels around it, within the screen.
    Area around(int margin) const {
        const Area panel = driver_.panel();
        // Cut to the screen on all sides. For a cat hidden at the right edge, with x at screen
        // width - panel width + 10 and no margin, the width comes out 10 less than the panel's.
        const int x = std::max(0, panel.x - margin);
        const int y = std::max(0, panel.y - margin);
        return {x, y, std::min(panel.width + 2 * margin, desktop_.width() - x),
                std::min(panel.height + 2 * margin, desktop_.height() - y)};
    }

    // Saves the panel and `margin` pixels around it as it is now.
    void shot(const std::string& name, int margin = 20) {
        const auto picture = grabScreen(desktop_.connection(), around(margin));
        if (!picture) throw std::runtime_error("no picture for " + name);
        save(name, *picture);
    }

    // Saves it once it stands still.
    void settledShot(const std::string& name, int margin = 20) {
        // The area is handed over as a function, not a value, so that it can be worked out anew if
        // the panel moves during the wait.
        const auto picture = driver_.settled([&] { return around(margin); }, 60);
        if (!picture) throw std::runtime_error("the picture for " + name + " never stood still");
        save(name, *picture);
    }

    // A failed grab yields a picture of an empty area instead of throwing, unlike in shot.
    Screenshot panelNow() const { return grabScreen(desktop_.connection(), around(0)).value_or(Screenshot(Area{})); }

    // One pixel at the cat's centre stands for the whole coat; it has the desktop's colour until
    // the cat is drawn.
    Rgb fur() const {
        const auto [x, y] = driver_.catCentre();
        return driver_.pixel(x, y);
    }

    // Ends the demo by throwing when `condition` still fails after `seconds`; the conditions are
    // evaluated repeatedly, so they must read the screen afresh.
    void expect(const std::function<bool()>& condition, const std::string& failure, double seconds = 30) const {
        if (!waitUntil(condition, seconds)) throw std::runtime_error(failure);
    }

private:
    void save(const std::string& name, const Screenshot& picture) {
        char number[16];
        // Counted up before use and padded to two digits: the first picture is 01-launch.png, and
        // sorting by name in main gives the order of the session.
        std::snprintf(number, sizeof number, "%02d-", ++shots_);
        const std::string path = folder_ + "/" + number + name + ".png";
        if (!savePng(picture, path)) throw std::runtime_error("cannot write " + path);
        say("saved " + path);
    }

    const VirtualDesktop& desktop_;
    Program& program_;
    ProgramDriver driver_;
    std::string folder_;
    int shots_ = 0;
};

void play(const VirtualDesktop& desktop, Program& program, const std::string& folder) {
    Demo demo(desktop, program, folder);
    const ProgramDriver& driver = demo.driver();
    const UserInput& input = driver.input();

    demo.expect([&] { return !(demo.fur() == desktopColour); }, "no cat drawn");
    demo.settledShot("launch");
    // Both references must be taken now, with the cat at rest: the cooling down is measured
    // against this colour, the first look at the pointer against this picture.
    const Rgb restingFur = demo.fur();
    const Screenshot seated = demo.panelNow();

    say("typing in another window");
    const ClientWindow other(desktop.displayName(), {"other-client"});
    if (!other.failure().empty() || !activate(desktop.connection(), other.id())) {
        throw std::runtime_error("the other window did not appear");
    }
    // The paw on the keyboard: the keyboard shows under the left or the right paw.
    const auto atTheKeyboard = [&] {
        // Either cell will do, as the paw changes sides. This relies on the desktop showing
        // through both while the cat rests.
        for (const int side : {4, 20}) {
            const auto [x, y] = ProgramDriver::cell(side, 28);
            if (!(driver.panelPixel(x, y) == desktopColour)) return true;
        }
        return false;
    };
    {
        // The typing runs beside the waiting, so the picture is taken inside the block, while the
        // typist still exists. It is a plain shot, since a typing cat does not stand still.
        BackgroundInput typist(desktop.displayName(), typing("hello cat", 0.12));
        demo.expect(atTheKeyboard, "the cat did not type along");
        demo.shot("typing");
    }
    {
        std::string text;
        // 20 times 45 characters make 900, enough to keep the keys coming while the heat builds
        // up.
        for (int i = 0; i < 20; ++i) text += "the quick brown fox jumps over the lazy dog, ";
        BackgroundInput typist(desktop.displayName(), typing(text, 0.04));
        // Bounds rather than an exact colour, as the heat tints the fur gradually; the desktop's
        // own 58, 110, 165 meets neither.
        demo.expect([&] { return demo.fur().red > 200 && demo.fur().green < 80; }, "the cat did not run hot");
        demo.shot("typing-fast-hot");
    }
    // Exactly the resting colour again: a leftover tint would make the panel differ from `seated`
    // and pass for a look at the pointer below.
    demo.expect([&] { return demo.fur() == restingFur; }, "the cat did not cool down");
    demo.settledShot("cooled-down");

    say("pointer around the cat");
    auto [catX, catY] = driver.catCentre();
    input.jumpTo(catX - 300, catY);
    input.moveBy(-5, 0);
    demo.expect([&] { return !(demo.panelNow() == seated); }, "the cat did not look at the pointer");
    demo.settledShot("looking-left");
    // The next wait needs this newer picture: against `seated`, a cat still looking left would
    // already count as having followed.
    const Screenshot lookingLeft = demo.panelNow();
    input.jumpTo(catX + 300, catY - 250);
    input.moveBy(5, -5);
    demo.expect([&] { return !(demo.panelNow() == lookingLeft); }, "the cat did not follow the pointer");
    demo.settledShot("looking-up-right");

    say("stroking the cat");
    std::tie(catX, catY) = driver.catCentre();
    input.jumpTo(catX - 20, catY);
    {
        BackgroundInput hand(desktop.displayName(), strokes(400, 40, 0, 0.08));
        demo.expect([&] { return heartPixels(grabScreen(desktop.connection(), driver.panel()).value_or(Screenshot(Area{}))) > 10; },
                    "no hearts while stroking the cat");
        demo.shot("petting", 40);
    }

    say("dragging the cat");
    // The press must succeed before the move is tried, and the cat stays held until after the
    // picture.
    if (!driver.pressCat(desktopColour) || !driver.moveHeldCat(150, 80, 10)) throw std::runtime_error("no drag");
    demo.shot("held");
    if (!driver.releaseCat(desktopColour)) throw std::runtime_error("the cat was not put down");

    say("leaving the cat alone until it hides");
    // The panel's final place, 10 pixels past the right edge: a 120 pixel panel on a 1280 pixel
    // screen stops at x = 1170. The longer limit also covers the idle time before the cat sets
    // off.
    demo.expect([&] { return driver.panel().x == desktop.width() - layout::width + 10; }, "the cat did not hide", 60);
    demo.settledShot("hiding-at-the-edge");
    const Screenshot hiding = demo.panelNow();
    say("a key wakes it: it sits up where it peeked in");
    input.key("shift");
    demo.expect([&] { return !(demo.panelNow() == hiding); }, "a key did not wake the cat");
    demo.settledShot("woken-by-a-key");

    say("the menu");
    // The cat has been dragged and has hidden since the centre was last read, so the old point may
    // miss it.
    std::tie(catX, catY) = driver.catCentre();
    auto menu = driver.openMenu(catX, catY);
    if (!menu) throw std::runtime_error("no menu");
    // The wide margin takes in the menu beside the panel.
    demo.settledShot("menu", 260);
    if (!driver.pickFromEnd(*menu, driver.rowFromEnd("Start Pomodoro Timer", {}).value_or(0)) ||
        !driver.waitClosed(*menu)) {
        throw std::runtime_error("the menu did not close");
    }
    demo.expect([&] { return driver.badgeShown(); }, "no pomodoro badge");
    demo.shot("pomodoro");

    std::tie(catX, catY) = driver.catCentre();
    menu = driver.openMenu(catX, catY);
    // Up in a freshly opened menu goes to its last row, which Return then picks to quit.
    if (!menu || !driver.menuKeys(*menu, {"Up", "Return"})) throw std::runtime_error("no menu to quit from");
    // No status within the limit is only reported as unknown; it does not fail the demo.
    const auto status = program.waitForExit(10);
    say("the program ended with status " + (status ? std::to_string(*status) : std::string("unknown")));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: whiskora_demo FOLDER\n");
        return 2;
    }
    const std::string folder = std::filesystem::absolute(argv[1]).string();
    std::filesystem::create_directories(folder);
    say("starting a virtual desktop");
    const VirtualDesktop desktop;
    if (!desktop.failure().empty()) {
        std::fprintf(stderr, "FAIL: %s\n", desktop.failure().c_str());
        return 1;
    }
    // Must come before the program starts, as every check for a drawn cat compares with this
    // colour.
    paintDesktop(desktop.connection(), desktopColour);
    const ProgramHome home;
    // Declared after the desktop and the home it uses, so it is destroyed before them.
    Program program(desktop, home);
    if (!program.failure().empty()) {
        std::fprintf(stderr, "FAIL: %s\n", program.failure().c_str());
        return 1;
    }
    try {
        play(desktop, program, folder);
    } catch (const std::exception& failure) {
        // The program object still exists here, outside the try, so its output can be shown with
        // the failure.
        std::fprintf(stderr, "FAIL: %s\n--- program output:\n%s", failure.what(), program.output().c_str());
        return 1;
    }
    std::printf("Screenshots: %s\n", folder.c_str());
    std::vector<std::string> names;
    // Directory order is unspecified, hence the sort; pictures already in the folder from an
    // earlier run are listed too.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) std::printf("%s\n", name.c_str());
    return 0;
}
