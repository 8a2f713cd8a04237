#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "harness/ClientWindow.h"
#include "harness/SharedDesktopTest.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {
namespace {

// The columns of a title bar where the window manager drew the title's text, on a bar so wide
// that nothing crowds it: every column that differs from the bar's plain ground at its left end,
// past the window's icon.
std::optional<Screenshot> titleText(const Screenshot& bar) {
    const auto column = [&](int x) {
        std::vector<Rgb> pixels;
        for (int y = 0; y < bar.height(); ++y) pixels.push_back(bar.at(x, y));
        return pixels;
    };
    const int ground = bar.width() / 8;
    int first = -1;
    int last = -1;
    for (int x = ground; x < bar.width() * 3 / 4; ++x) {
        if (column(x) == column(ground)) continue;
        if (first < 0) first = x;
        last = x;
    }
    if (first < 0) return std::nullopt;
    std::vector<Rgb> pixels;
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = first; x <= last; ++x) pixels.push_back(bar.at(x, y));
    }
    return Screenshot({0, 0, last - first + 1, bar.height()}, pixels);
}

// Whether the text lies somewhere in the bar, pixel for pixel.
bool holds(const Screenshot& bar, const Screenshot& text) {
    for (int left = 0; left + text.width() <= bar.width(); ++left) {
        bool same = true;
        for (int y = 0; y < text.height() && same; ++y) {
            for (int x = 0; x < text.width() && same; ++x) same = bar.at(left + x, y) == text.at(x, y);
        }
        if (same) return true;
    }
    return false;
}

// The title bar of a framed window, active, as the window manager draws it.
std::optional<Screenshot> activeTitleBar(_XDisplay* display, unsigned long window) {
    if (!activate(display, window)) return std::nullopt;
    const auto framed = framedArea(display, window);
    const auto inner = windowArea(display, window);
    if (!framed || !inner || inner->y <= framed->y) return std::nullopt;
    return grabScreen(display, {framed->x, framed->y, framed->width, inner->y - framed->y});
}

using PromptTitleTest = SharedDesktopTest;

// openbox, with its icon and three buttons in the title bar, shows the stretch prompt's title
// whole: the same text as on a wide window of that title.
TEST_F(PromptTitleTest, ThePromptIsWideEnoughForItsTitleInTheTitleBar) {
    const std::string title = "Set Stretch Reminder";
    ASSERT_TRUE(start());
    ASSERT_TRUE(driver->choose("Set Stretch Reminder...", {.stretchReminderOn = true, .waterReminderOn = true}));
    const auto prompt = driver->waitPrompt(title);
    ASSERT_TRUE(prompt) << "no prompt";
    const auto promptBar = activeTitleBar(desktop->connection(), *prompt);
    ASSERT_TRUE(promptBar) << "no title bar on the prompt";

    const ClientWindow wide(desktop->displayName(), {.name = title, .area = {40, 700, 900, 100}});
    ASSERT_EQ(wide.failure(), "");
    std::optional<Screenshot> wideBar;
    ASSERT_TRUE(waitUntil([&] { return (wideBar = activeTitleBar(desktop->connection(), wide.id())).has_value(); }))
        << "no title bar on the wide window";
    const auto text = titleText(*wideBar);
    ASSERT_TRUE(text) << "no title drawn on the wide window";
    ASSERT_EQ(text->height(), promptBar->height()) << "title bars of different heights";
    EXPECT_TRUE(holds(*promptBar, *text)) << "the prompt's title bar cuts its title short";
}

}  // namespace
}  // namespace whiskora::testing
