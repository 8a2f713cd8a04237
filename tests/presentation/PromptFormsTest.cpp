/*
 * Checks the texts of the three prompts and how the current setting is filled in.
 */
#include <gtest/gtest.h>

#include "presentation/PromptForms.h"

namespace whiskora {
namespace {

TEST(Prompts, FormsFollowTheSettings) {
    // The last text of a form is the current value, the one before it a sample. A reminder that is
    // off leaves the last one empty and still shows the sample; 2700 seconds fill in as "45:00"
    // and 90 as "1:30", without a leading zero.
    const struct {
        const char* name;
        PromptForm form;
        PromptForm expected;
    } cases[] = {
        {"purr", purrMessagePrompt("Mine"),
         {"Set Purr Message", "Enter a message (max 20 characters):", "", "Mine"}},
        {"stretch off", stretchReminderPrompt(StretchInterval::off()),
         {"Set Stretch Reminder", "Enter interval in MM:SS format (e.g. 30:00 for 30 minutes):", "30:00", ""}},
        {"stretch 45 minutes", stretchReminderPrompt(StretchInterval::custom(2700)),
         {"Set Stretch Reminder", "Enter interval in MM:SS format (e.g. 30:00 for 30 minutes):", "30:00", "45:00"}},
        {"water off", waterReminderPrompt(WaterInterval::off()),
         {"Set Water Reminder", "Enter interval in MM:SS format (e.g. 60:00 for 1 hour):", "60:00", ""}},
        {"water 90 seconds", waterReminderPrompt(WaterInterval::custom(90)),
         {"Set Water Reminder", "Enter interval in MM:SS format (e.g. 60:00 for 1 hour):", "60:00", "1:30"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.form, c.expected) << c.name;
}

}  // namespace
}  // namespace whiskora
