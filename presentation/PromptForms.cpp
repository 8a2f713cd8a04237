/*
 * Builds the title, explanation, placeholder and prefilled text of each prompt, with both reminder
 * prompts sharing one rule for the prefill.
 */
#include "presentation/PromptForms.h"

#include "presentation/PromptRules.h"

namespace whiskora {

namespace {

// Only a custom interval is written into the field; anything else gives an empty string. A raw
// value of 90 is shown as "1:30".
template <class Interval>
std::string prefillOf(const Interval& interval) {
    return interval.isCustom() ? intervalPrefillText(interval.rawValue()) : std::string();
}

}  // namespace

PromptForm purrMessagePrompt(const std::string& basePurrMessage) {
    return {"Set Purr Message", "Enter a message (max 20 characters):", "", basePurrMessage};
}

PromptForm stretchReminderPrompt(const StretchInterval& interval) {
    return {"Set Stretch Reminder", "Enter interval in MM:SS format (e.g. 30:00 for 30 minutes):", "30:00",
            prefillOf(interval)};
}

PromptForm waterReminderPrompt(const WaterInterval& interval) {
    return {"Set Water Reminder", "Enter interval in MM:SS format (e.g. 60:00 for 1 hour):", "60:00",
            prefillOf(interval)};
}

}  // namespace whiskora
