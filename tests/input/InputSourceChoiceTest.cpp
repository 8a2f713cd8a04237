/*
 * Checks which source of global input is chosen for a session, whether that counts as permission
 * granted, and what advice the user gets if not. The openers passed in hand out inert sources,
 * count their calls and remember the address of what they made. The test then identifies the
 * chosen source by that address and checks the counts, because opening a source that is not needed
 * is also a failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "input/InputSourceChoice.h"

namespace whiskora {
namespace {

using Access = KeyboardAccess;

// Does nothing at all: the tests ask which object was chosen, never what it reports.
class StandInSource final : public GlobalInputSource {
public:
    int watchFd() const override { return -1; }
    std::uint32_t keyDownCount() const override { return 0; }
    void setHandlers(PointerHandlers) override {}
    void pacePointer(std::function<bool()>) override {}
    bool processPendingEvents() override { return false; }
    void polled() override {}
};

// What opening X gives: no source, a source able to see typing in other programs, or a source that
// lacks this.
enum class X { none, complete, incomplete };

// The advice is pieced together from these parts, which carry their own joints: some begin with a
// comma and end the sentence, others begin with a space and start a new one. Changing one changes
// each expected text built from it.
constexpr const char* withoutXInput =
    "The X server offers no XInput 2.2, so typing in other programs is looked for in /dev/input instead";
constexpr const char* joinTheGroup =
    ", which needs the input group: run \"sudo usermod -aG input $USER\", then log in again.";
constexpr const char* noKeyboard = ", where no keyboard was found.";

constexpr const char* onWayland =
    "On Wayland, typing in other programs is seen through Whiskora's input service, which did not answer, or by "
    "reading /dev/input";
constexpr const char* enableTheService =
    " The service tells Whiskora how many keys were pressed, never which: install the whiskora package, or enable "
    "it with \"sudo systemctl enable --now whiskora-input.socket\".";
constexpr const char* orJoinTheGroup =
    " Or join the input group, which lets every program you run read every key you type, passwords too: \"sudo "
    "usermod -aG input $USER\", then log in again.";

// Which opener's source must come back; `nothing` stands for a null source.
enum class Chosen { nothing, x, service, evdev };

struct ChoiceCase {
    const char* name;
    SessionKind session;
    X x;
    bool serviceAnswers;
    // Nothing: the source cannot be had at all.
    std::optional<Access> evdev;
    Chosen chosen;
    bool granted;
    // Empty where access is granted, and otherwise the full text, compared word for word.
    std::string howToGrant;
    int xOpenings;
    int serviceOpenings;
    int evdevOpenings;
};

class InputSourceChoice : public ::testing::TestWithParam<ChoiceCase> {
protected:
    // An incomplete X still returns its source, with false beside it, so that the choice can fall
    // back on it when the keyboards cannot be read.
    XInputOpening openX() {
        ++xOpenings;
        if (GetParam().x == X::none) return {};
        auto source = std::make_unique<StandInSource>();
        // Ownership leaves with the return value, and a source that is not chosen may be gone by
        // the time of the check. This pointer is therefore for comparing addresses and must not be
        // dereferenced.
        xSource = source.get();
        return {std::move(source), GetParam().x == X::complete};
    }

    std::unique_ptr<GlobalInputSource> openService() {
        ++serviceOpenings;
        if (!GetParam().serviceAnswers) return nullptr;
        auto source = std::make_unique<StandInSource>();
        serviceSource = source.get();
        return source;
    }

    // The devices with the case's keyboard access, or none to be had at all.
    DeviceOpening openEvdev() {
        // Counted before the case is looked at, so a failed opening counts as well.
        ++evdevOpenings;
        if (!GetParam().evdev) return {};
        auto source = std::make_unique<StandInSource>();
        evdevSource = source.get();
        return {std::move(source), *GetParam().evdev};
    }

    int xOpenings = 0;
    int serviceOpenings = 0;
    int evdevOpenings = 0;
    GlobalInputSource* xSource = nullptr;
    GlobalInputSource* serviceSource = nullptr;
    GlobalInputSource* evdevSource = nullptr;
};

// On X11 a complete X settles the matter with one opening. An incomplete one leads to the
// keyboards, and if those are denied or absent the X source is kept without permission, giving
// counts of 1, 0, 1. On Wayland the service comes first, then the keyboards, and X is opened last,
// when neither lets typing be seen: 1, 1, 1. With no X either, the device source is kept
// ungranted, or nothing if that could not be had.
TEST_P(InputSourceChoice, GrantsOnlyWhereEveryProgramsTypingIsSeen) {
    const ChoiceCase& c = GetParam();
    const ChosenInput input =
        chooseInputSource(c.session, [this] { return openX(); }, [this] { return openService(); },
                          [this] { return openEvdev(); });

    // Must come after the choice, since the openers fill in these pointers while it runs.
    const GlobalInputSource* expected = c.chosen == Chosen::x         ? xSource
                                        : c.chosen == Chosen::service ? serviceSource
                                        : c.chosen == Chosen::evdev   ? evdevSource
                                                                      : nullptr;
    EXPECT_EQ(input.source.get(), expected);
    // Without this, a source that was never opened would pass, as its null pointer equals a null
    // result.
    if (c.chosen != Chosen::nothing) {
        EXPECT_NE(expected, nullptr);
    }
    EXPECT_EQ(input.permission.granted, c.granted);
    EXPECT_EQ(input.permission.howToGrant, c.howToGrant);
    EXPECT_EQ(xOpenings, c.xOpenings) << "a source is opened only where it is needed";
    EXPECT_EQ(serviceOpenings, c.serviceOpenings) << "a source is opened only where it is needed";
    EXPECT_EQ(evdevOpenings, c.evdevOpenings) << "a source is opened only where it is needed";
}

// Denied access names both ways out, the service and the group. With no keyboard found the group
// is left out, and the service alone is offered.
const std::string waylandDenied = std::string(onWayland) + ", which needs the input group." + enableTheService + orJoinTheGroup;
const std::string waylandAbsent = std::string(onWayland) + noKeyboard + enableTheService;
const std::string xDenied = std::string(withoutXInput) + joinTheGroup;
const std::string xAbsent = std::string(withoutXInput) + noKeyboard;

// On X11 the service is never asked, even where it would answer.
INSTANTIATE_TEST_SUITE_P(
    Sessions, InputSourceChoice,
    ::testing::Values(
        ChoiceCase{"X11WithXInput", SessionKind::x11, X::complete, true, Access::reading, Chosen::x, true, "", 1, 0, 0},
        ChoiceCase{"X11WithoutXInputReadsTheKeyboards", SessionKind::x11, X::incomplete, true, Access::reading,
                   Chosen::evdev, true, "", 1, 0, 1},
        ChoiceCase{"X11WithoutXInputNorTheInputGroup", SessionKind::x11, X::incomplete, true, Access::denied,
                   Chosen::x, false, xDenied, 1, 0, 1},
        ChoiceCase{"X11WithoutXInputNorKeyboards", SessionKind::x11, X::incomplete, true, Access::absent, Chosen::x,
                   false, xAbsent, 1, 0, 1},
        ChoiceCase{"WaylandPrefersTheService", SessionKind::wayland, X::complete, true, Access::reading,
                   Chosen::service, true, "", 0, 1, 0},
        ChoiceCase{"WaylandWithoutTheServiceReadsTheKeyboards", SessionKind::wayland, X::complete, false,
                   Access::reading, Chosen::evdev, true, "", 0, 1, 1},
        // XWayland offers XInput 2.2, yet sees X11 programs only.
        ChoiceCase{"WaylandWithNeitherKeepsXWaylandAndNamesBothWays", SessionKind::wayland, X::complete, false,
                   Access::denied, Chosen::x, false, waylandDenied, 1, 1, 1},
        ChoiceCase{"WaylandWithoutKeyboards", SessionKind::wayland, X::complete, false, Access::absent, Chosen::x,
                   false, waylandAbsent, 1, 1, 1},
        ChoiceCase{"WaylandWithoutXWaylandKeepsThePointers", SessionKind::wayland, X::none, false, Access::absent,
                   Chosen::evdev, false, waylandAbsent, 1, 1, 1},
        ChoiceCase{"NothingToBeHad", SessionKind::wayland, X::none, false, std::nullopt, Chosen::nothing, false,
                   waylandAbsent, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace whiskora
