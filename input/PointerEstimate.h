#pragma once

#include <optional>
#include <vector>

#include "platform/Geometry.h"

namespace whiskora {

// Where the pointer is on a Wayland desktop. The X server there (XWayland) learns of the pointer
// only while it is over an X11 window; the desktop moves its pointer by the devices' accelerated
// motion, which the input devices tell us as well. So the estimate follows that motion from the
// last position the X server reported fresh, keeps it on the screens, and learns from successive
// fresh positions how far the desktop moves its pointer per unit of motion (the user's pointer
// speed, and the screen's scale).
class PointerEstimate {
public:
    // Less motion than this between two fresh positions says too little about the scale.
    static constexpr double learningTravel = 100.0;
    // How far one learnt ratio moves the scale towards itself; the rest is what was learnt before.
    static constexpr double learningWeight = 0.5;
    static constexpr double minScale = 0.1;
    static constexpr double maxScale = 10.0;
    // The ratio between the pointer's move and the motion must point the same way to be learnt from.
    static constexpr double minAgreement = 0.9;

    // The screens' frames in global points. A point off them is moved onto the nearest one, as
    // the desktops keep their pointer on the screens, also across a gap between two of them.
    void setScreens(std::vector<Rect> screens);
    // Relative motion of a device, x right and y down.
    void moveBy(double dx, double dy);
    // An absolute device's position as fractions of its area from its top-left corner: the same
    // fractions of the box around all screens.
    void moveTo(double x, double y);
    // The X server's pointer position, just read. It is fresh when it changed since the previous
    // read: the X server saw the pointer move, so it is over an X11 window. A fresh position (or
    // the first one, when nothing else is known) becomes the estimate; whether it was fresh.
    bool readX(Point x);

    // Nothing until the X server has been read or an absolute device has reported.
    std::optional<Point> position() const { return position_; }
    double scale() const { return scale_; }

private:
    Point onScreens(Point p) const;
    void learnFrom(Point fresh);
    void restartLearning(Point from);

    std::vector<Rect> screens_;
    std::optional<Point> position_;
    std::optional<Point> lastX_;
    double scale_ = 1.0;
    // The fresh position learning measures from, and the motion since, x right and y down; the
    // motion says nothing once the pointer was held at an edge or placed by an absolute device.
    std::optional<Point> learningFrom_;
    double travelX_ = 0;
    double travelY_ = 0;
    bool travelTells_ = false;
};

}  // namespace whiskora
