#include "shell/view/Prompts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/MainLoop.h"
#include "shell/view/PromptRules.h"

namespace whiskora {

namespace {

template <class Interval>
QString prefillOf(const Interval& interval) {
    return interval.isCustom() ? intervalPrefillText(interval.rawValue()) : QString();
}

}  // namespace

PromptForm purrMessagePrompt(const std::string& basePurrMessage) {
    return {"Set Purr Message", "Enter a message (max 20 characters):", QString(),
            QString::fromStdString(basePurrMessage)};
}

PromptForm stretchReminderPrompt(const StretchInterval& interval) {
    return {"Set Stretch Reminder", "Enter interval in MM:SS format (e.g. 30:00 for 30 minutes):", "30:00",
            prefillOf(interval)};
}

PromptForm waterReminderPrompt(const WaterInterval& interval) {
    return {"Set Water Reminder", "Enter interval in MM:SS format (e.g. 60:00 for 1 hour):", "60:00",
            prefillOf(interval)};
}

std::optional<QString> runPrompt(const PromptForm& form, MainLoop& loop) {
    QDialog dialog;
    dialog.setWindowTitle(form.title);
    dialog.setModal(true);

    auto* field = new QLineEdit;
    field->setFixedSize(200, 24);
    field->setPlaceholderText(form.placeholder);
    field->setText(form.prefill);

    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(form.informativeText);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addWidget(field);
    layout->addLayout(buttons);
    field->setFocus();

    // The panel never activates the program; the prompt must come to the front by itself.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();

    int result = QDialog::Rejected;
    {
        ModalScope modal(loop);
        result = dialog.exec();
    }
    if (result != QDialog::Accepted) return std::nullopt;
    return field->text();
}

}  // namespace whiskora
