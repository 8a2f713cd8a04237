#include "shell/app/TrayItem.h"

#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace whiskora {

namespace {

constexpr int kIconSize = 64;

QIcon catIcon() {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont emoji("Noto Color Emoji");
    emoji.setPixelSize(kIconSize * 7 / 8);
    painter.setFont(emoji);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8("\xF0\x9F\x90\xB1"));
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

TrayItem::TrayItem() {
    QAction* quit = menu_.addAction("Quit Whiskora");
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutVisibleInContextMenu(true);
    QObject::connect(quit, &QAction::triggered, [] { QCoreApplication::quit(); });

    icon_.setIcon(catIcon());
    icon_.setToolTip("Whiskora");
    icon_.setContextMenu(&menu_);
    icon_.show();
}

}  // namespace whiskora
