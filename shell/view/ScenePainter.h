#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QColor>
#include <QRectF>

#include "presentation/ViewScene.h"

class QPainter;

namespace whiskora {

// The root view's layout, in logical pixels: a 40-point strip for the bubble and badge above the
// 120 × 120 cat area.
namespace view_layout {
inline constexpr double width = 120;
inline constexpr double height = 160;
inline constexpr double stripHeight = 40;
inline constexpr QRectF catArea{0, stripHeight, 120, 120};
inline constexpr double stripSpacing = 2;
inline constexpr double heartsLift = 32;
inline constexpr double beamHeight = 3;
}  // namespace view_layout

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
    static const WrappedText& laidOut(std::unique_ptr<WrappedText>& kept, const std::string& text, int pixelSize);

    std::unique_ptr<WrappedText> bubble_;
    std::unique_ptr<WrappedText> badge_;
};

}  // namespace whiskora
