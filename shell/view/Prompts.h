#pragma once

#include <optional>
#include <string>

#include <QString>

class QWidget;

#include "engine/ReminderInterval.h"

namespace whiskora {

class MainLoop;

// What one of the cat's small prompts shows: a title, a line of explanation and one text field.
struct PromptForm {
    QString title;
    QString informativeText;
    QString placeholder;
    QString prefill;

    bool operator==(const PromptForm&) const = default;
};

// Always the user's own message, never a reminder text borrowing the bubble.
PromptForm purrMessagePrompt(const std::string& basePurrMessage);
// An interval that is off leaves the field empty so that the placeholder shows.
PromptForm stretchReminderPrompt(const StretchInterval& interval);
PromptForm waterReminderPrompt(const WaterInterval& interval);

// The text the purr prompt saves: its first 20 characters as the user sees them, by the same rule
// as the saved message is loaded with (purrMessageText); not trimmed, empty is fine.
QString purrMessageFromText(const QString& text);

// Shows the prompt as a modal dialog in front of everything, holding the program's timers while it
// is open, and gives the field's text if "OK" ended it. It cannot be minimised or maximised.
std::optional<QString> runPrompt(const PromptForm& form, MainLoop& loop);

// Raises a prompt above every window and gives it the keyboard, also back from minimised.
void bringToFront(QWidget& prompt);
// The same for the prompt that is open, if any.
void bringOpenPromptToFront();

}  // namespace whiskora
