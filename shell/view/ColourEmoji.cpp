/*
 * Finds emoji by walking a text one grapheme cluster at a time, so an emoji built of several code
 * points is judged and handled whole. Both public functions run the same walk: one gathers font
 * ranges for a text layout, the other swaps spaces for no-break spaces. Offsets count UTF-16
 * units, as QString does.
 */
#include "shell/view/ColourEmoji.h"

#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>

namespace whiskora {

namespace {

constexpr char32_t emojiPresentation = 0xFE0F;
constexpr char32_t keycap = 0x20E3;
// Mahjong tiles on: pictographs, flags (regional indicators), skin tones.
constexpr char32_t firstPictographPlane = 0x1F000;

bool isEmoji(QStringView cluster) {
    for (const char32_t c : cluster.toUcs4()) {
        if (c >= firstPictographPlane || c == emojiPresentation || c == keycap) return true;
    }
    return false;
}

// Calls `each` with the start and end of every emoji of the text, in order.
template <typename Each>
void forEachEmoji(const QString& text, Each each) {
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary() gives -1 past the end, and at once for an empty text.
    for (qsizetype start = 0, end = clusters.toNextBoundary(); end > 0; start = end, end = clusters.toNextBoundary()) {
        if (isEmoji(QStringView(text).mid(start, end - start))) each(start, end);
    }
}

}  // namespace

QList<QTextLayout::FormatRange> colourEmojiFormats(const QString& text) {
    QTextCharFormat emoji;
    emoji.setFontFamilies({QStringLiteral("Noto Color Emoji")});
    QList<QTextLayout::FormatRange> formats;
    forEachEmoji(text, [&](qsizetype start, qsizetype end) {
        // Touching emoji share one range: two paws from offset 3, two units each, give start 3 and
        // length 4.
        if (!formats.isEmpty() && formats.last().start + formats.last().length == start) {
            formats.last().length += static_cast<int>(end - start);
        } else {
            formats.append({static_cast<int>(start), static_cast<int>(end - start), emoji});
        }
    });
    return formats;
}

QString withEmojiKeptToTheWordBefore(QString text) {
    forEachEmoji(text, [&](qsizetype start, qsizetype) {
        // One unit replaces one unit, so the offsets still to come stay right.
        if (start > 0 && text[start - 1] == u' ') text[start - 1] = QChar(0x00A0);
    });
    return text;
}

}  // namespace whiskora
