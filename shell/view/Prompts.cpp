#include "shell/view/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/PurrMessageText.h"
#include "platform/MainLoop.h"
#include "shell/view/PromptPlacement.h"

namespace whiskora {

namespace {

// A prompt holds the program's timers while it is open: hidden away, it would leave the cat standing
// still with no sign of why. Some window managers minimise whatever they are asked to, so a prompt
// comes straight back.
class StayInView final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* prompt = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && prompt->isMinimized()) {
            QTimer::singleShot(0, prompt, [prompt] { bringToFront(*prompt); });
        }
        return false;
    }
};

// The room a window manager's title bar takes beside the title, in lines of its text: an icon and
// up to three buttons, each about a line high, the space between them and around the title (openbox
// needs 8), and some to spare for themes with larger buttons.
constexpr int titleBarRoomInLines = 10;

// How wide a prompt must be for a window manager to draw its title whole in the title bar, as it
// does in bold, instead of cutting it short in the middle.
int widthForTitleBar(const QString& title, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + titleBarRoomInLines * metrics.height();
}

}  // namespace

void bringToFront(QWidget& prompt) {
    prompt.setWindowState(prompt.windowState() & ~Qt::WindowMinimized);
    prompt.show();
    prompt.raise();
    prompt.activateWindow();
}

void bringOpenPromptToFront() {
    if (QWidget* prompt = QApplication::activeModalWidget()) bringToFront(*prompt);
}

QString purrMessageFromText(const QString& text) {
    return QString::fromStdU16String(purrMessageText(text.toStdU16String()));
}

std::optional<QString> runPrompt(const PromptForm& form, MainLoop& loop, QWidget& panel) {
    QDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(form.title));
    dialog.setModal(true);
    // Only moved and closed: no minimise or maximise button, and a size of its own.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.installEventFilter(new StayInView(&dialog));

    auto* field = new QLineEdit;
    field->setFixedSize(200, 24);
    field->setPlaceholderText(QString::fromStdString(form.placeholder));
    field->setText(QString::fromStdString(form.prefill));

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

    // The title bar cuts a long title short; the prompt says it in full, as an alert does.
    auto* title = new QLabel(QString::fromStdString(form.title));
    title->setObjectName("title");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    auto* text = new QLabel(QString::fromStdString(form.informativeText));
    text->setObjectName("informativeText");
    text->setWordWrap(true);

    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QMargins margins = layout->contentsMargins();
    title->setMinimumWidth(widthForTitleBar(dialog.windowTitle(), dialog.font()) - margins.left() - margins.right());
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(field);
    layout->addLayout(buttons);
    field->setFocus();

    dialog.adjustSize();
    placeBesidePanel(dialog, panel);
    const PanelKeepsClear keepsClear(dialog, panel);
    // The panel never activates the program; the prompt must come to the front by itself.
    bringToFront(dialog);

    int result = QDialog::Rejected;
    {
        ModalScope modal(loop);
        result = dialog.exec();
    }
    if (result != QDialog::Accepted) return std::nullopt;
    return field->text();
}

}  // namespace whiskora
