#include "shell/app/TrayItem.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QIconEngine>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include "shell/view/HistoryCommands.h"
#include "shell/view/MenuRows.h"
#include "shell/view/Warning.h"

namespace whiskora {

namespace {

// Draws the 🐱 only when a tray asks for the picture: the colour emoji font costs megabytes, and
// without a tray nothing is ever shown.
class CatIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QFont emoji("Noto Color Emoji");
        emoji.setPixelSize(std::max(1, rect.height() * 7 / 8));
        painter->save();
        painter->setFont(emoji);
        painter->drawText(rect, Qt::AlignCenter, QString::fromUtf8("\xF0\x9F\x90\xB1"));
        painter->restore();
    }

    // StatusNotifier trays take the icon as pictures rather than painting it: the picture starts
    // clear, as a fresh pixmap holds whatever memory it was given.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    QIconEngine* clone() const override { return new CatIconEngine; }
};

// Qt fires no action shortcut from a popup menu that belongs to no focused window, so the menu
// answers the shortcuts of its own items while it is open.
class MenuShortcuts final : public QObject {
public:
    explicit MenuShortcuts(QMenu& menu) : QObject(&menu), menu_(menu) { menu.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* action : menu_.actions()) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                menu_.close();
                action->trigger();
                return true;
            }
        }
        return false;
    }

private:
    QMenu& menu_;
};

}  // namespace

TrayItem::TrayItem(const StartAtLogin& startAtLogin)
    : startAtLogin_(startAtLogin), startAtLoginItem_(menu_.addAction("Start at Login")) {
    startAtLoginItem_->setCheckable(true);
    // The entry may change behind the cat's back: the desktop's own settings, or by hand.
    QObject::connect(&menu_, &QMenu::aboutToShow, [this] { startAtLoginItem_->setChecked(startAtLogin_.isOn()); });
    QObject::connect(startAtLoginItem_, &QAction::triggered, [this](bool on) {
        startAtLogin_.set(on);
        startAtLoginItem_->setChecked(startAtLogin_.isOn());
    });

    QAction* quit = menu_.addAction("Quit Whiskora");
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutVisibleInContextMenu(true);
    QObject::connect(quit, &QAction::triggered, [] { QCoreApplication::quit(); });
    new MenuShortcuts(menu_);

    icon_.setIcon(QIcon(new CatIconEngine));
    icon_.setToolTip("Whiskora");
    icon_.setContextMenu(&menu_);
    icon_.show();
}

void TrayItem::carryHistory(HistoryActions history, MainLoop& loop) {
    history_ = std::move(history);
    std::vector<MenuItem> rows = historyMenuItems(history_->keepHistory.isOn());
    rows.push_back({std::nullopt, {}});
    addMenuItems(menu_, rows, startAtLoginItem_);
    // Whether the history is kept is read afresh at each opening, as the cat's menu does.
    QObject::connect(&menu_, &QMenu::aboutToShow, [this] {
        for (QAction* action : menu_.actions()) {
            if (commandOf(*action) == MenuCommand::toggleKeepHistory) action->setChecked(history_->keepHistory.isOn());
        }
    });
    QObject::connect(&menu_, &QMenu::triggered, [this, &loop](QAction* action) {
        if (const std::optional<MenuCommand> command = commandOf(*action)) {
            performHistoryCommand(*command, *history_, loop);
        }
    });
}

}  // namespace whiskora
