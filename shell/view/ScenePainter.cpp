#include "shell/view/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include "effects/PixelHeart.h"
#include "shell/view/ColourEmoji.h"
#include "sprite/Frames.h"

namespace whiskora {

QColor standardRed() { return QColor(Qt::red); }
QColor standardCyan() { return QColor(Qt::cyan); }

namespace {

using view_layout::beamHeight;
using view_layout::heartsLift;
using view_layout::stripSpacing;

constexpr QRectF catArea = qRectF(view_layout::catArea);
constexpr double borderWidth = 1;
// Where the bubble's and the badge's boxes may lie: their borders, centred on their edges, stay in
// the strip, and the bottom one a whole point off the cat area, for a scaled antialiased line
// bleeds a little past its edge.
constexpr QRectF boxRoom = qRectF(view_layout::strip).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth);

constexpr double bubblePaddingX = 6;
// The sides of the bubble and the badge when they share the strip.
constexpr double besidePaddingX = 3;
constexpr double bubblePaddingY = 3;
constexpr double bubbleRadius = 6;
constexpr int bubbleFontPixels = 10;
constexpr int badgeFontPixels = 12;
constexpr double bubbleBackgroundOpacity = 0.95;
constexpr double beamGlowRadius = 3;

QFont heavyMonospace(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::ExtraBold);
    return font;
}

}  // namespace

// A text wrapped to a width and kept to a height: at word boundaries where that fits, else anywhere,
// and only where even that does not fit (a text of many emoji) its last line cut short with an
// ellipsis. Laid out once for measuring and drawing.
class ScenePainter::WrappedText {
public:
    WrappedText(const std::string& text, int pixelSize, double maxWidth, double maxHeight)
        : text_(text), maxWidth_(maxWidth), layout_(withEmojiKeptToTheWordBefore(QString::fromStdString(text)), heavyMonospace(pixelSize)) {
        if (layOut(QTextOption::WrapAtWordBoundaryOrAnywhere, maxHeight) || layOut(QTextOption::WrapAnywhere, maxHeight)) {
            return;
        }
        // Every line that fits is kept whole; the rest of the text goes on the last one, elided.
        int kept = 0;
        while (kept + 1 < layout_.lineCount() && layout_.lineAt(kept + 1).rect().bottom() <= maxHeight) ++kept;
        const int lastStart = layout_.lineAt(kept).textStart();
        const QString shown = layout_.text();
        layout_.setText(shown.left(lastStart) +
                        QFontMetricsF(layout_.font()).elidedText(shown.mid(lastStart), Qt::ElideRight, maxWidth));
        whole_ = false;
        layOut(QTextOption::WrapAnywhere, maxHeight);
    }

    const std::string& text() const { return text_; }
    double maxWidth() const { return maxWidth_; }
    // Whether every character of the text is shown.
    bool whole() const { return whole_; }
    QSizeF size() const { return {width_, height_}; }

    // Centred in the box.
    void draw(QPainter& painter, const QRectF& box, const QColor& colour) const {
        painter.setPen(colour);
        const QPointF origin(box.left() + (box.width() - width_) / 2, box.top() + (box.height() - height_) / 2);
        layout_.draw(&painter, origin);
    }

private:
    // Whether the lines fit the height.
    bool layOut(QTextOption::WrapMode wrap, double maxHeight) {
        QTextOption option;
        option.setWrapMode(wrap);
        layout_.setTextOption(option);
        layout_.setFormats(colourEmojiFormats(layout_.text()));
        double y = 0;
        width_ = 0;
        layout_.beginLayout();
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            line.setLineWidth(maxWidth_);
            line.setPosition(QPointF(0, y));
            y += line.height();
            width_ = std::max(width_, line.naturalTextWidth());
        }
        layout_.endLayout();
        width_ = std::ceil(width_);
        height_ = std::ceil(y);
        return height_ <= maxHeight;
    }

    std::string text_;
    double maxWidth_;
    QTextLayout layout_;
    bool whole_ = true;
    double width_ = 0;
    double height_ = 0;
};

namespace {

// A box's size around its text.
QSizeF boxAround(const ScenePainter::WrappedText& text, double paddingX) {
    return text.size() + QSizeF(2 * paddingX, 2 * bubblePaddingY);
}

void drawBox(QPainter& painter, const ScenePainter::WrappedText& text, const QRectF& box, const QColor& textColour) {
    // Kept, so that a frame with a bubble makes no new pen or brush.
    static const QBrush background = [] {
        QColor white(Qt::white);
        white.setAlphaF(bubbleBackgroundOpacity);
        return QBrush(white);
    }();
    static const QPen border(Qt::black, borderWidth);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(box, bubbleRadius, bubbleRadius);
    text.draw(painter, box, textColour);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(border);
    painter.drawRoundedRect(box, bubbleRadius, bubbleRadius);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QColor qColor(const Color& colour) {
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue), static_cast<float>(colour.opacity));
}

// The picture a painter paints into, where opaque rectangles may be written into it straight, as
// the painter would fill them: with no antialiasing, clipping or opacity, and a transform that
// only scales and moves. Null otherwise.
QImage* straightPicture(const QPainter& painter) {
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const bool plain = painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1 &&
                       !painter.hasClipping() && !painter.testRenderHint(QPainter::Antialiasing);
    // A picture shared with another image would be copied by writing to it, behind the painter's back.
    if (!plain || painter.deviceTransform().type() > QTransform::TxScale || !image->isDetached()) return nullptr;
    const QImage::Format format = image->format();
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32 ? image : nullptr;
}

// Fills `rect` (the painter's coordinates) with an opaque colour straight into `picture`: each edge
// rounded to the nearest device pixel, as QPainter rounds a rectangle it fills without
// antialiasing.
void fillStraight(QImage& picture, const QTransform& toDevice, const QRectF& rect, QRgb colour) {
    const QRectF mapped = toDevice.mapRect(rect);
    const int left = std::max(0, qRound(mapped.left()));
    const int right = std::min(picture.width(), qRound(mapped.right()));
    const int top = std::max(0, qRound(mapped.top()));
    const int bottom = std::min(picture.height(), qRound(mapped.bottom()));
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::fill(row + left, row + std::max(left, right), colour);
    }
}

void drawCells(QPainter& painter, const SpriteImage& cells) {
    // Filled straight where the painter allows, for a frame fills a few hundred rectangles, each
    // costing QPainter more than its pixels.
    QImage* picture = straightPicture(painter);
    const QTransform toDevice = painter.deviceTransform();
    for (int y = 0; y < gridSize; ++y) {
        // One rectangle per run of equal colours in the row.
        for (int x = 0; x < gridSize;) {
            const Color& colour = cells[y * gridSize + x];
            int end = x + 1;
            while (end < gridSize && cells[y * gridSize + end] == colour) ++end;
            if (colour.opacity > 0) {
                const ViewRect first = view_layout::cellRect(x, y);
                const QRectF run(first.left, first.top, (end - x) * first.width, first.height);
                const QColor shown = qColor(colour);
                if (picture && shown.alpha() == 255) {
                    fillStraight(*picture, toDevice, run, shown.rgba());
                } else {
                    painter.fillRect(run, shown);
                }
            }
            x = end;
        }
    }
}

void drawSteam(QPainter& painter, const ViewScene& scene) {
    if (scene.steamOpacity <= 0) return;
    // The group stands on a line 100 points above the sprite's bottom, centred on it.
    const double base = catArea.bottom() - steamGroupLift;
    for (std::size_t i = 0; i < steamLines.size(); ++i) {
        const SteamLine& line = steamLines[i];
        const SteamLineLook& look = scene.steam[i];
        painter.setOpacity(scene.steamOpacity * look.opacity);
        painter.fillRect(QRectF(catArea.center().x() + line.xOffset - steamLineWidth / 2,
                                base + look.yOffset - line.height, steamLineWidth, line.height),
                         Qt::white);
    }
    painter.setOpacity(1);
}

void drawHearts(QPainter& painter, const std::vector<HeartLook>& hearts) {
    const double cell = heartSize / heartGridSize;
    for (const HeartLook& heart : hearts) {
        if (heart.opacity <= 0) continue;
        const QPointF corner(catArea.center().x() + heart.xOffset - heartSize / 2,
                             catArea.center().y() - heartsLift + heart.yOffset - heartSize / 2);
        painter.setOpacity(heart.opacity);
        for (const HeartCell& c : pixelHeartCells) {
            painter.fillRect(QRectF(corner.x() + c.column * cell, corner.y() + c.row * cell, cell, cell), standardRed());
        }
    }
    painter.setOpacity(1);
}

// A beam's cyan glow: the beam's rectangle blurred with a Gaussian of the glow's radius.
const QImage& beamGlow() {
    static const QImage glow = [] {
        const int margin = static_cast<int>(3 * beamGlowRadius);
        const int w = static_cast<int>(catArea.width()) + 2 * margin;
        const int h = static_cast<int>(beamHeight) + 2 * margin;
        std::vector<double> alpha(static_cast<std::size_t>(w * h), 0.0);
        for (int y = margin; y < margin + static_cast<int>(beamHeight); ++y) {
            for (int x = margin; x < margin + static_cast<int>(catArea.width()); ++x) alpha[y * w + x] = 1;
        }
        const double sigma = beamGlowRadius / 2;
        std::vector<double> kernel;
        for (int i = -margin; i <= margin; ++i) kernel.push_back(std::exp(-(i * i) / (2 * sigma * sigma)));
        double sum = 0;
        for (double k : kernel) sum += k;
        for (double& k : kernel) k /= sum;
        auto blur = [&](bool horizontal) {
            std::vector<double> out(alpha.size(), 0.0);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    double total = 0;
                    for (int i = -margin; i <= margin; ++i) {
                        const int sx = horizontal ? x + i : x;
                        const int sy = horizontal ? y : y + i;
                        if (sx >= 0 && sx < w && sy >= 0 && sy < h) total += kernel[i + margin] * alpha[sy * w + sx];
                    }
                    out[y * w + x] = total;
                }
            }
            alpha.swap(out);
        };
        blur(true);
        blur(false);
        QImage image(w, h, QImage::Format_ARGB32);
        const QColor cyan = standardCyan();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                image.setPixel(x, y, qRgba(cyan.red(), cyan.green(), cyan.blue(), qRound(255 * alpha[y * w + x])));
            }
        }
        return image;
    }();
    return glow;
}

void drawBeams(QPainter& painter, const ViewScene& scene) {
    if (scene.beamOpacity <= 0) return;
    painter.setOpacity(scene.beamOpacity);
    const double margin = 3 * beamGlowRadius;
    const double tops[] = {catArea.top() + scene.beamShift, catArea.bottom() - beamHeight - scene.beamShift};
    // Both glows go under both beams, so that meeting beams stay white where they touch.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (double top : tops) painter.drawImage(QPointF(catArea.left() - margin, top - margin), beamGlow());
    for (double top : tops) painter.fillRect(QRectF(catArea.left(), top, catArea.width(), beamHeight), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setOpacity(1);
}

}  // namespace

ScenePainter::ScenePainter() = default;

ScenePainter::~ScenePainter() = default;

const ScenePainter::WrappedText& ScenePainter::laidOut(std::unique_ptr<WrappedText>& kept, const std::string& text,
                                                       int pixelSize, double maxWidth) {
    if (!kept || kept->text() != text || kept->maxWidth() != maxWidth) {
        kept = std::make_unique<WrappedText>(text, pixelSize, maxWidth, boxRoom.height() - 2 * bubblePaddingY);
    }
    return *kept;
}

StripLayout ScenePainter::stripLayout(const ViewScene& scene) {
    StripLayout layout;
    const auto resting = [](const QSizeF& size, double left) {
        return QRectF(left, boxRoom.bottom() - size.height(), size.width(), size.height());
    };
    const auto centred = [&](const QSizeF& size) { return resting(size, boxRoom.center().x() - size.width() / 2); };
    if (scene.badgeText && scene.bubbleText) {
        // Side by side, each with narrower sides, so that a whole message fits in two lines beside
        // the time.
        const QSizeF badge = boxAround(laidOut(badge_, *scene.badgeText, badgeFontPixels, boxRoom.width()), besidePaddingX);
        const double bubbleWidth = boxRoom.width() - badge.width() - stripSpacing - 2 * besidePaddingX;
        const QSizeF bubble = boxAround(laidOut(bubble_, *scene.bubbleText, bubbleFontPixels, bubbleWidth), besidePaddingX);
        const double left = boxRoom.center().x() - (bubble.width() + stripSpacing + badge.width()) / 2;
        layout.bubble = resting(bubble, left);
        layout.badge = resting(badge, layout.bubble->right() + stripSpacing);
    } else if (scene.badgeText) {
        layout.badge = centred(boxAround(laidOut(badge_, *scene.badgeText, badgeFontPixels, boxRoom.width()), bubblePaddingX));
    } else if (scene.bubbleText) {
        const double width = boxRoom.width() - 2 * bubblePaddingX;
        layout.bubble = centred(boxAround(laidOut(bubble_, *scene.bubbleText, bubbleFontPixels, width), bubblePaddingX));
    }
    layout.bubbleWhole = !scene.bubbleText || bubble_->whole();
    return layout;
}

// Without save() and restore(), which allocate: what it changes on the painter it sets back as a new
// painter has it, the transform and antialiasing as they were.
void ScenePainter::paint(QPainter& painter, const ViewScene& scene) {
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    const StripLayout strip = stripLayout(scene);
    if (strip.bubble) drawBox(painter, *bubble_, *strip.bubble, Qt::black);
    if (strip.badge) drawBox(painter, *badge_, *strip.badge, standardRed());

    painter.setRenderHint(QPainter::Antialiasing, false);
    if (scene.spriteScaleY > 0) {
        const QTransform outer = painter.transform();
        painter.translate(0, catArea.center().y());
        painter.scale(1, scene.spriteScaleY);
        painter.translate(0, -catArea.center().y());
        drawSteam(painter, scene);
        drawCells(painter, scene.cells);
        painter.setTransform(outer);
    }
    drawHearts(painter, scene.hearts);
    drawBeams(painter, scene);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

}  // namespace whiskora
