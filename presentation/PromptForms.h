#pragma once

#include <string>

#include "engine/ReminderInterval.h"

namespace whiskora {

// What one of the cat's small prompts shows: a title, a line of explanation and one text field.
struct PromptForm {
    std::string title;
    std::string informativeText;
    std::string placeholder;
    std::string prefill;

    bool operator==(const PromptForm&) const = default;
};

// Always the user's own message, never a reminder text borrowing the bubble.
PromptForm purrMessagePrompt(const std::string& basePurrMessage);
// An interval that is off leaves the field empty so that the placeholder shows.
PromptForm stretchReminderPrompt(const StretchInterval& interval);
PromptForm waterReminderPrompt(const WaterInterval& interval);

}  // namespace whiskora
