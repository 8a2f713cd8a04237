#pragma once

#include <functional>

#include "engine/testing/TestWorld.h"
#include "shell/view/MainContentView.h"
#include "shell/view/Prompts.h"
#include "shell/view/ScenePainter.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QRect>
#include <QTimer>

#include <gtest/gtest.h>

namespace whiskora {

// A cat on the virtual loop with its root view, painted into an image on demand.
struct ViewFixture : TestWorld {
    MainContentView view{machine, loop, random};

    QImage picture() {
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
};

// Opens a stretch prompt beside the panel, runs `step` on it while it is shown, then cancels it.
inline void withOpenPrompt(QWidget& panel, const std::function<void(QDialog&)>& step) {
    VirtualLoop loop;
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
        dialog->reject();
    });
    runPrompt(stretchReminderPrompt(StretchInterval::off()), loop, panel);
}

// The centre of sprite cell (x, y) in the view.
inline QPoint cellCentre(int x, int y) { return qRectF(view_layout::cellRect(x, y)).center().toPoint(); }

inline bool near(QRgb actual, QColor expected, int tolerance = 2) {
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance &&
           std::abs(qAlpha(actual) - expected.alpha()) <= tolerance;
}

inline int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& matches) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += matches(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

inline bool isDrawn(QRgb pixel) { return qAlpha(pixel) > 0; }
inline bool isRed(QRgb pixel) { return qAlpha(pixel) > 200 && qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }

inline const QRect wholeView = qRectF(view_layout::panel).toRect();
inline const QRect strip = qRectF(view_layout::strip).toRect();
inline const QRect catArea = qRectF(view_layout::catArea).toRect();

}  // namespace whiskora
