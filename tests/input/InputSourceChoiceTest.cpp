#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "input/InputSourceChoice.h"

namespace whiskora {
namespace {

using Access = KeyboardAccess;

class StandInSource final : public GlobalInputSource {
public:
    int watchFd() const override { return -1; }
    std::uint32_t keyDownCount() const override { return 0; }
    void setHandlers(PointerHandlers) override {}
    void pacePointer(std::function<bool()>) override {}
    bool processPendingEvents() override { return false; }
    void polled() override {}
};

enum class X { none, complete, incomplete };

constexpr const char* onWayland = "On Wayland, typing in other programs is read from /dev/input";
constexpr const char* withoutXInput =
    "The X server offers no XInput 2.2, so typing in other programs is looked for in /dev/input instead";
constexpr const char* joinTheGroup =
    ", which needs the input group: run \"sudo usermod -aG input $USER\", then log in again.";
constexpr const char* noKeyboard = ", where no keyboard was found.";

enum class Chosen { nothing, x, evdev };

struct ChoiceCase {
    const char* name;
    SessionKind session;
    X x;
    // Nothing: the source cannot be had at all.
    std::optional<Access> evdev;
    Chosen chosen;
    bool granted;
    std::string howToGrant;
    int xOpenings;
    int evdevOpenings;
};

class InputSourceChoice : public ::testing::TestWithParam<ChoiceCase> {
protected:
    XInputOpening openX() {
        ++xOpenings;
        if (GetParam().x == X::none) return {};
        auto source = std::make_unique<StandInSource>();
        xSource = source.get();
        return {std::move(source), GetParam().x == X::complete};
    }

    // The devices with the case's keyboard access, or none to be had at all.
    DeviceOpening openEvdev() {
        ++evdevOpenings;
        if (!GetParam().evdev) return {};
        auto source = std::make_unique<StandInSource>();
        evdevSource = source.get();
        return {std::move(source), *GetParam().evdev};
    }

    int xOpenings = 0;
    int evdevOpenings = 0;
    GlobalInputSource* xSource = nullptr;
    GlobalInputSource* evdevSource = nullptr;
};

TEST_P(InputSourceChoice, GrantsOnlyWhereEveryProgramsTypingIsSeen) {
    const ChoiceCase& c = GetParam();
    const ChosenInput input =
        chooseInputSource(c.session, [this] { return openX(); }, [this] { return openEvdev(); });

    const GlobalInputSource* expected = c.chosen == Chosen::x       ? xSource
                                        : c.chosen == Chosen::evdev ? evdevSource
                                                                    : nullptr;
    EXPECT_EQ(input.source.get(), expected);
    if (c.chosen != Chosen::nothing) {
        EXPECT_NE(expected, nullptr);
    }
    EXPECT_EQ(input.permission.granted, c.granted);
    EXPECT_EQ(input.permission.howToGrant, c.howToGrant);
    EXPECT_EQ(xOpenings, c.xOpenings) << "a source is opened only where it is needed";
    EXPECT_EQ(evdevOpenings, c.evdevOpenings) << "a source is opened only where it is needed";
}

const std::string waylandDenied = std::string(onWayland) + joinTheGroup;
const std::string waylandAbsent = std::string(onWayland) + noKeyboard;
const std::string xDenied = std::string(withoutXInput) + joinTheGroup;
const std::string xAbsent = std::string(withoutXInput) + noKeyboard;

INSTANTIATE_TEST_SUITE_P(
    Sessions, InputSourceChoice,
    ::testing::Values(
        ChoiceCase{"X11WithXInput", SessionKind::x11, X::complete, Access::reading, Chosen::x, true, "", 1, 0},
        ChoiceCase{"X11WithoutXInputReadsTheKeyboards", SessionKind::x11, X::incomplete, Access::reading,
                   Chosen::evdev, true, "", 1, 1},
        ChoiceCase{"X11WithoutXInputNorTheInputGroup", SessionKind::x11, X::incomplete, Access::denied, Chosen::x,
                   false, xDenied, 1, 1},
        ChoiceCase{"X11WithoutXInputNorKeyboards", SessionKind::x11, X::incomplete, Access::absent, Chosen::x, false,
                   xAbsent, 1, 1},
        ChoiceCase{"WaylandReadsTheKeyboards", SessionKind::wayland, X::complete, Access::reading, Chosen::evdev,
                   true, "", 0, 1},
        // XWayland offers XInput 2.2, yet sees X11 programs only.
        ChoiceCase{"WaylandWithoutTheInputGroupKeepsXWayland", SessionKind::wayland, X::complete, Access::denied,
                   Chosen::x, false, waylandDenied, 1, 1},
        ChoiceCase{"WaylandWithoutKeyboards", SessionKind::wayland, X::complete, Access::absent, Chosen::x, false,
                   waylandAbsent, 1, 1},
        ChoiceCase{"WaylandWithoutXWaylandKeepsThePointers", SessionKind::wayland, X::none, Access::absent,
                   Chosen::evdev, false, waylandAbsent, 1, 1},
        ChoiceCase{"NothingToBeHad", SessionKind::wayland, X::none, std::nullopt, Chosen::nothing, false,
                   waylandAbsent, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace whiskora
