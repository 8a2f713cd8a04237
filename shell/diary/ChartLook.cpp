#include "shell/diary/ChartLook.h"

#include <algorithm>

#include <QPalette>

namespace whiskora {

namespace {

// `amount` of the way from `from` to `to`.
QColor blend(const QColor& from, const QColor& to, double amount) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * amount),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * amount));
}

// The accent's opposite hue, as light as the accent: told apart from it at a glance, and seen as
// well as it is in either theme. A grey accent gets orange.
QColor opposite(const QColor& accent) {
    const int hue = accent.hslHue() < 0 ? 30 : (accent.hslHue() + 180) % 360;
    return QColor::fromHsl(hue, std::max(accent.hslSaturation(), 128), accent.lightness());
}

}  // namespace

ChartLook ChartLook::of(const QPalette& palette) {
    const QColor background = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    return ChartLook{
        .theme = background.lightness() < 128 ? QChart::ChartThemeDark : QChart::ChartThemeLight,
        .background = background,
        .text = text,
        .grid = blend(background, text, 0.15),
        .bars = {palette.color(QPalette::Highlight), opposite(palette.color(QPalette::Highlight))},
    };
}

}  // namespace whiskora
