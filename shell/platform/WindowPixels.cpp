#include "shell/platform/WindowPixels.h"

#include <algorithm>

#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include "backends/x11/XWindowPicture.h"
#include "shell/platform/QtX11Display.h"

namespace whiskora {

WindowPixels* WindowPixels::of(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || !handle->handle()) return nullptr;
    const WId id = handle->winId();
    std::unique_ptr<XWindowPicture> x11 = XWindowPicture::on(qtXcbConnection(), static_cast<unsigned long>(id));
    if (!x11) return nullptr;
    return new WindowPixels(window, id, std::move(x11));
}

WindowPixels::WindowPixels(QWidget& window, WId id, std::unique_ptr<XWindowPicture> x11)
    : QObject(&window), window_(window), id_(id), x11_(std::move(x11)) {
    window.windowHandle()->installEventFilter(this);
}

WindowPixels::~WindowPixels() = default;

bool WindowPixels::put(const QImage& picture, const QRegion& devicePixels, QPoint origin) {
    const QWindow* handle = window_.windowHandle();
    if (!handle || !handle->handle() || handle->winId() != id_) return false;
    // Whole rows go, each run of them in one request straight from the picture: the few pixels
    // more that a narrower area leaves cost less than copying its rows out and a request per band.
    // Rows of 32-bit pixels lie one after another.
    const auto* words = reinterpret_cast<const std::uint32_t*>(picture.constBits());
    const int width = static_cast<int>(picture.bytesPerLine() / 4);
    int first = 0;
    int end = 0;
    // Rectangles come in bands from the top down.
    for (const QRect& rect : devicePixels & picture.rect()) {
        if (rect.top() > end) {
            x11_->putRows(words, width, first, end - first, origin.x(), origin.y());
            first = rect.top();
        }
        end = std::max(end, rect.bottom() + 1);
    }
    x11_->putRows(words, width, first, end - first, origin.x(), origin.y());
    // Qt flushes its connection only after its own paints and events.
    x11_->send();
    return true;
}

bool WindowPixels::eventFilter(QObject*, QEvent* event) {
    // Qt answers an exposure from its store when nothing is due to be painted; make it paint.
    if (event->type() == QEvent::Expose) window_.update();
    return false;
}

}  // namespace whiskora
