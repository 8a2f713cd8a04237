#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QColor>
#include <QRectF>

#include "presentation/ViewLayout.h"
#include "presentation/ViewScene.h"

class QPainter;

namespace whiskora {

// A rectangle of the view's layout as Qt's.
constexpr QRectF qRectF(const ViewRect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

// The platform's standard red and cyan are Qt's named ones: pure (1, 0, 0) and (0, 1, 1).
QColor standardRed();
QColor standardCyan();

// Where the bubble and the badge lie in the strip, when shown, borders and all off the cat area:
// resting on it, the bubble growing upwards as it wraps; one alone centred, both side by side 2
// points apart, the bubble on the left, the pair centred.
struct StripLayout {
    std::optional<QRectF> bubble;
    std::optional<QRectF> badge;
    bool bubbleWhole = true;  // every character of the bubble's text shows
};

// Paints scenes into a 120 × 160 view; cells, hearts and steam without smoothing. Laying a text out
// costs far more than drawing it, so the bubble's and the badge's texts stay laid out until they
// change.
class ScenePainter {
public:
    class WrappedText;

    ScenePainter();
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;
    ~ScenePainter();

    StripLayout stripLayout(const ViewScene& scene);
    void paint(QPainter& painter, const ViewScene& scene);

private:
    static const WrappedText& laidOut(std::unique_ptr<WrappedText>& kept, const std::string& text, int pixelSize,
                                      double maxWidth);

    std::unique_ptr<WrappedText> bubble_;
    std::unique_ptr<WrappedText> badge_;
};

}  // namespace whiskora
