/*
 * Checks which raw events count as a press of the secondary button, number 3, on one given window.
 * The helpers build core and XInput events by hand, so no X server is needed, and each refused
 * case differs from an accepted one in a single field.
 */
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <X11/Xlib.h>
#include <X11/extensions/XI2proto.h>

#include "backends/x11/SecondaryPresses.h"

namespace whiskora {
namespace {

constexpr int kInputOpcode = 131;
constexpr unsigned long kCat = 0x400006;

xcb_button_press_event_t corePress(xcb_button_t button, unsigned long window) {
    xcb_button_press_event_t event{};
    event.response_type = XCB_BUTTON_PRESS;
    event.detail = button;
    event.event = static_cast<xcb_window_t>(window);
    return event;
}

// XInput events arrive as GenericEvent; the extension's opcode and evtype together say what they
// are.
xXIDeviceEvent inputPress(int evtype, std::uint32_t button, unsigned long window, int opcode = kInputOpcode) {
    xXIDeviceEvent event{};
    event.type = GenericEvent;
    event.extension = static_cast<std::uint8_t>(opcode);
    event.evtype = static_cast<std::uint16_t>(evtype);
    event.detail = button;
    event.event = static_cast<std::uint32_t>(window);
    return event;
}

template <class Event>
bool seen(const SecondaryPresses& presses, const Event& event) {
    return presses.isPressOn(&event, kCat);
}

TEST(SecondaryPresses, SeesACorePressOfTheSecondaryButtonOnTheWindow) {
    const SecondaryPresses presses(kInputOpcode);
    EXPECT_TRUE(seen(presses, corePress(3, kCat)));
    EXPECT_FALSE(seen(presses, corePress(1, kCat))) << "the primary button";
    EXPECT_FALSE(seen(presses, corePress(3, kCat + 1))) << "another window";
    // xcb declares the release event as the same struct as the press, so only response_type tells
    // them apart.
    xcb_button_release_event_t release = corePress(3, kCat);
    release.response_type = XCB_BUTTON_RELEASE;
    EXPECT_FALSE(seen(presses, release));
}

TEST(SecondaryPresses, SeesAnXInputPressOfTheSecondaryButtonOnTheWindow) {
    const SecondaryPresses presses(kInputOpcode);
    EXPECT_TRUE(seen(presses, inputPress(XI_ButtonPress, 3, kCat)));
    EXPECT_FALSE(seen(presses, inputPress(XI_ButtonPress, 1, kCat))) << "the primary button";
    EXPECT_FALSE(seen(presses, inputPress(XI_ButtonPress, 3, kCat + 1))) << "another window";
    EXPECT_FALSE(seen(presses, inputPress(XI_ButtonRelease, 3, kCat))) << "a release";
    // Event type numbers are each extension's own, so the same evtype under another opcode means
    // something else.
    EXPECT_FALSE(seen(presses, inputPress(XI_ButtonPress, 3, kCat, kInputOpcode + 1)))
        << "another extension's event";
}

TEST(SecondaryPresses, WithoutTheInputExtensionSeesOnlyCoreEvents) {
    const SecondaryPresses presses(-1);
    EXPECT_TRUE(seen(presses, corePress(3, kCat)));
    // 255 is what -1 becomes in the event's 8-bit extension field, so a comparison in 8 bits would
    // wrongly match here.
    EXPECT_FALSE(seen(presses, inputPress(XI_ButtonPress, 3, kCat, 255)));
}

}  // namespace
}  // namespace whiskora
