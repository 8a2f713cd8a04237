/*
 * Merges two signs of a busy desktop into one flag: a full-screen active window, polled by a timer
 * while watching is on, and the notification server's inhibited state, which arrives over D-Bus.
 * Each source stores its own flag and then calls update(), which reports only when the combined
 * value differs from the one last told. That value starts as false, so a desktop that is quiet at
 * the start is not reported.
 */
#include "shell/platform/BusyDesktop.h"

#include <utility>

#include <QDBusConnection>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "backends/x11/FullScreenWindow.h"
#include "shell/platform/BusFlag.h"
#include "shell/platform/QtX11Display.h"

namespace whiskora {

namespace {

constexpr int pollMilliseconds = 1000;

// The screen's rectangle in the X server's pixels: Qt keeps a screen's corner where the server has
// it and scales its size only.
QRect nativeGeometry(const QScreen& screen) {
    // With a ratio of 2, a logical 1920x1080 screen at (1920, 0) becomes 3840x2160, still at
    // (1920, 0).
    const QRect logical = screen.geometry();
    return QRect(logical.topLeft(), (QSizeF(logical.size()) * screen.devicePixelRatio()).toSize());
}

}  // namespace

BusyDesktop::BusyDesktop(const QWidget& panel, std::function<void(bool)> busy, QObject* parent)
    : QObject(parent), panel_(panel), busy_(std::move(busy)), poll_(this) {
    poll_.setInterval(pollMilliseconds);
    poll_.setTimerType(Qt::CoarseTimer);
    connect(&poll_, &QTimer::timeout, this, &BusyDesktop::readFullScreen);
    // Owned by this object through the parent argument, so the captured pointer stays valid for as
    // long as the callback can run.
    new BusFlag(QDBusConnection::sessionBus(), QStringLiteral("org.freedesktop.Notifications"),
                                    QStringLiteral("/org/freedesktop/Notifications"),
                                    QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Inhibited"),
                                    [this](bool inhibited) {
                                        doNotDisturb_ = inhibited;
                                        update();
                                    },
                                    this);
}

void BusyDesktop::watchFullScreen(bool on) {
    if (on) {
        poll_.start();
        // The timer first fires after a full interval, so the first look is taken here.
        readFullScreen();
    } else {
        poll_.stop();
        fullScreen_ = false;
        update();
    }
}

void BusyDesktop::readFullScreen() {
    const std::optional<WindowRectangle> window = activeFullScreenWindow(qtX11Display());
    const QScreen* screen = panel_.screen() ? panel_.screen() : QGuiApplication::primaryScreen();
    // The window's centre decides which screen it is on, so an edge reaching slightly past the
    // screen does not matter.
    fullScreen_ = window && screen &&
                  nativeGeometry(*screen).contains(QRect(window->x, window->y, window->width, window->height).center());
    update();
}

void BusyDesktop::update() {
    const bool busy = fullScreen_ || doNotDisturb_;
    if (busy == told_) return;
    told_ = busy;
    busy_(busy);
}

}  // namespace whiskora
