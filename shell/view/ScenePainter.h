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

// Where the bubble and the badge lie in the strip, when shown: both centred, the badge resting on
// the cat area and the bubble 2 points above it (or resting there itself without a badge).
struct StripLayout {
    std::optional<QRectF> bubble;
    std::optional<QRectF> badge;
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
                                      bool oneLine);

    std::unique_ptr<WrappedText> bubble_;
    std::unique_ptr<WrappedText> oneLineBubble_;
    const WrappedText* shownBubble_ = nullptr;  // one of the two, as the last layout chose
    std::unique_ptr<WrappedText> badge_;
};

}  // namespace whiskora
