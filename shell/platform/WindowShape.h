#pragma once

#include <memory>
#include <optional>

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWindow>

class QWidget;

namespace whiskora {

class XWindowShape;

// Shapes a top-level window to the pixels it shows: the pointer passes through everywhere else to
// whatever lies below, and with `cut` the window also shows nothing else, for screens where no
// compositor blends its transparent pixels. The window manager's frame, when it holds the window
// and nothing else, is shaped in the same step: it would otherwise catch the clicks, and show its
// own background where the window was cut. Made before the window is first shown; does nothing
// off X11.
class WindowShape final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit WindowShape(QWidget& window);
    ~WindowShape() override;

    // `shown` is in the window's device pixels, exactly the ones its picture draws: at a
    // fractional scale a shape rounded from points would take in pixels the picture leaves clear.
    void set(const QRegion& shown, bool cut);

    // Follows the window into the frame the window manager puts it in.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void apply(const std::optional<QRegion>& previous);
    friend std::optional<QRegion> inputShapeOf(const QWindow& window);

    QWidget& window_;
    std::unique_ptr<XWindowShape> x11_;
    unsigned long frame_ = 0;  // the bare frame, or none
    QPointer<QWindow> namedOn_;  // the window handle that names this as its shaper
    std::optional<QRegion> shown_;
    bool cut_ = false;
};

// The shape last set on the window, in device pixels; none while the whole window takes input.
std::optional<QRegion> inputShapeOf(const QWindow& window);

}  // namespace whiskora
