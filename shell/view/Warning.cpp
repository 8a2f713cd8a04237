/*
 * Puts up a warning box on the heap and returns at once, without waiting for an answer.
 */
#include "shell/view/Warning.h"

#include <QMessageBox>

namespace whiskora {

void showWarning(const QString& title, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
    // Closing the box deletes it; no pointer to it is kept here.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

}  // namespace whiskora
