#include "input/EstimatedPointer.h"

namespace whiskora {

std::optional<EstimatedPointer::Location> EstimatedPointer::locate(bool nearCat) {
    // Taken in even when the server is asked anyway: the answer covers what it told before.
    const bool serverMoved = server_.movedSinceAsked();
    if (nearCat || serverMoved || !estimate_.position()) {
        if (const std::optional<Point> server = server_.ask(); server && estimate_.readX(*server)) {
            return Location{*server, false};
        }
    }
    const std::optional<Point> estimated = estimate_.position();
    if (!estimated) return std::nullopt;
    return Location{*estimated, true};
}

}  // namespace whiskora
