/*
 * Checks the choice between X11 and Wayland from two strings, either of which may be null. A table
 * of cases feeds one parameterised test. A compositor name that is not empty settles on Wayland
 * whatever the session type says; without one, the session type has to be exactly "wayland".
 */
#include <gtest/gtest.h>

#include "input/SessionKind.h"

namespace whiskora {
namespace {

struct SessionCase {
    // Becomes part of the test's name, so gtest needs it unique within the table and free of
    // spaces and punctuation.
    const char* name;
    const char* waylandDisplay;
    const char* sessionType;
    SessionKind kind;
};

class SessionKindOf : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionKindOf, IsWaylandWhereACompositorIsNamedOrTheLoginSaysSo) {
    EXPECT_EQ(sessionKindOf(GetParam().waylandDisplay, GetParam().sessionType), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SessionKindOf,
    ::testing::Values(SessionCase{"NothingSet", nullptr, nullptr, SessionKind::x11},
                      SessionCase{"X11Login", nullptr, "x11", SessionKind::x11},
                      SessionCase{"CompositorNamed", "wayland-0", nullptr, SessionKind::wayland},
                      SessionCase{"WaylandLogin", nullptr, "wayland", SessionKind::wayland},
                      SessionCase{"CompositorNamedInAnX11Login", "wayland-1", "x11", SessionKind::wayland},
                      SessionCase{"EmptyCompositorName", "", "tty", SessionKind::x11},
                      SessionCase{"OnlyTheWordsBeginning", nullptr, "waylandish", SessionKind::x11}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace whiskora
