#include "shell/diary/ChartLook.h"

#include <QPalette>

namespace whiskora {

namespace {

// `amount` of the way from `from` to `to`.
QColor blend(const QColor& from, const QColor& to, double amount) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * amount),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * amount));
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
        // What was not done in a neutral tone between the window and its text, seen in either.
        .bars = {palette.color(QPalette::Highlight), blend(background, text, 0.45)},
    };
}

}  // namespace whiskora
