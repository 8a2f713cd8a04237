#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

namespace whiskora {

// The colour emoji font takes every emoji of the text, so that they all show alike, in colour:
// otherwise a text font that happens to hold a monochrome glyph for one (as a cat face) draws it,
// while the others fall back to the colour font. An emoji is a character cluster with a pictograph
// beyond the basic planes' symbols, an emoji variation selector, a keycap or a flag.
QList<QTextLayout::FormatRange> colourEmojiFormats(const QString& text);

// The text with the space before each emoji made a no-break space, so that wrapping never leaves
// an emoji alone on a line ("Time to stretch! 🐾" keeps the paw beside "stretch!").
QString withEmojiKeptToTheWordBefore(QString text);

}  // namespace whiskora
