#pragma once

#include <memory>

#include <QObject>
#include <QPoint>
#include <qwindowdefs.h>

class QImage;
class QRegion;
class QWidget;

namespace whiskora {

class XWindowPicture;

// Shows pixels of a picture straight on a top-level X window instead of through Qt's backing
// store, whose own copy and two writes a picture cost more than painting it: a frame is then one
// put, in the write that carries the window's new shape. Qt's store keeps an older picture, so an
// exposure that Qt handles repaints the window rather than showing what the store holds.
class WindowPixels final : public QObject {
public:
    // Made as a child of `window`; null off X11, before the window is created, or when its pixels
    // are not 32-bit ARGB.
    static WindowPixels* of(QWidget& window);
    ~WindowPixels() override;

    // Puts the pixels of `picture` in `devicePixels`, and the rest of their rows, onto the window,
    // the picture's top-left corner at `origin` (device pixels of the window); false, putting
    // nothing, once the window has another native window than the one this was made for.
    bool put(const QImage& picture, const QRegion& devicePixels, QPoint origin);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowPixels(QWidget& window, WId id, std::unique_ptr<XWindowPicture> x11);

    QWidget& window_;
    const WId id_;
    std::unique_ptr<XWindowPicture> x11_;
};

}  // namespace whiskora
