/*
 * Gives the panel's drawing scale for each cat size and works out its frame after a resize.
 */
#include "presentation/PanelSize.h"

#include "presentation/PanelOnScreens.h"

namespace whiskora {

double catScale(CatSize size) {
    switch (size) {
    case CatSize::small:
        return 0.75;
    case CatSize::normal:
        return 1.0;
    case CatSize::large:
        return 1.5;
    case CatSize::huge:
        return 2.0;
    }
    return 1.0;
}

Rect resizedPanelFrame(const Rect& frame, double width, double height, const std::optional<Rect>& visible) {
    // Keeps maxX and minY: widening a frame from 200 at x 100 to 300 moves x to 0, and the right
    // edge stays at 300.
    Rect resized{frame.maxX() - width, frame.minY(), width, height};
    if (!visible) return resized;
    const Point origin = originWithin(resized, *visible);
    return {origin.x, origin.y, width, height};
}

}  // namespace whiskora
