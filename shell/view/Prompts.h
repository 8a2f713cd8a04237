#pragma once

#include <optional>

#include <QString>

#include "presentation/PromptForms.h"

class QWidget;

namespace whiskora {

class MainLoop;

// The text the purr prompt saves: its first 20 characters as the user sees them, by the same rule
// as the saved message is loaded with (purrMessageText); not trimmed, empty is fine.
QString purrMessageFromText(const QString& text);

// Shows the prompt as a modal dialog in front of everything, beside the panel and never under it,
// holding the program's timers while it is open, and gives the field's text if "OK" ended it. It
// cannot be minimised or maximised.
std::optional<QString> runPrompt(const PromptForm& form, MainLoop& loop, QWidget& panel);

// Raises a prompt above every window and gives it the keyboard, also back from minimised.
void bringToFront(QWidget& prompt);
// The same for the prompt that is open, if any.
void bringOpenPromptToFront();

}  // namespace whiskora
