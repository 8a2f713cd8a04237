#pragma once

#include <array>

#include <QChart>
#include <QColor>

class QPalette;

namespace whiskora {

// How the charts look in a palette: Qt Charts' light or dark theme as the palette's window is
// light or dark, with the palette's own colours over it, so that the charts sit in the window as
// its other widgets do.
struct ChartLook {
    QChart::ChartTheme theme = QChart::ChartThemeLight;
    QColor background;
    QColor text;
    QColor grid;
    // The bars of a chart's first set (the palette's highlight), and of a second stacked on them
    // (the highlight's opposite hue).
    std::array<QColor, 2> bars;

    static ChartLook of(const QPalette& palette);
};

}  // namespace whiskora
