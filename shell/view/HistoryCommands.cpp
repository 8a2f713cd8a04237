#include "shell/view/HistoryCommands.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/MainLoop.h"
#include "shell/view/Prompts.h"

namespace whiskora {

void performHistoryCommand(MenuCommand command, const HistoryActions& actions, MainLoop& loop) {
    switch (command) {
    case MenuCommand::showStatistics:
        actions.showStatistics();
        break;
    case MenuCommand::toggleKeepHistory:
        actions.keepHistory.set(!actions.keepHistory.isOn());
        break;
    case MenuCommand::clearHistory:
        if (askToClearHistory(loop)) actions.clearHistory();
        break;
    default:
        break;
    }
}

bool askToClearHistory(MainLoop& loop) {
    QMessageBox question(QMessageBox::Warning, "Clear History",
                         "Delete the whole history of your days with the cat? This cannot be undone.");
    QPushButton* clear = question.addButton("Clear History", QMessageBox::DestructiveRole);
    QPushButton* cancel = question.addButton(QMessageBox::Cancel);
    // What cannot be undone is never what Return does.
    question.setDefaultButton(cancel);
    question.setEscapeButton(cancel);
    // The panel never activates the program; the question must come to the front by itself.
    bringToFront(question);
    {
        ModalScope modal(loop);
        question.exec();
    }
    return question.clickedButton() == clear;
}

}  // namespace whiskora
