#pragma once

class QString;

namespace whiskora {

// Tells the user what went wrong in a message box that is not modal: the cat goes on living while
// the message is read.
void showWarning(const QString& title, const QString& text);

}  // namespace whiskora
