#include "presentation/PanelSize.h"

#include <algorithm>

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
    Rect resized{frame.maxX() - width, frame.minY(), width, height};
    if (!visible) return resized;
    // y grows upwards: the top edge is maxY. The left and top edges win over the right and bottom.
    resized.x = std::max(std::min(resized.x, visible->maxX() - width), visible->minX());
    resized.y = std::min(std::max(resized.y, visible->minY()), visible->maxY() - height);
    return resized;
}

}  // namespace whiskora
