#pragma once

#include <array>
#include <span>
#include <string_view>

namespace whiskora {

// A pose as rows of glyphs, row 0 at the top, one character per pixel:
//   ' ' outside the cat, '1' fur, '3' outline and eye blocks, '5' pink part,
//   'k' keyboard frame, 'l' keyboard keys, 'b' strip between paw and keyboard.
// Any other glyph, and any position outside the rows, is transparent.
using Frame = std::span<const std::string_view>;
using BuiltInFrame = std::array<std::string_view, 30>;

// The drawn grid is always gridSize × gridSize cells of pixelSize × pixelSize points.
inline constexpr int gridSize = 30;
inline constexpr double pixelSize = 4.0;

extern const BuiltInFrame baseFrame;
extern const BuiltInFrame typeLeftFrame;
extern const BuiltInFrame typeRightFrame;
extern const BuiltInFrame dragFrame;
extern const BuiltInFrame stretchFrame;  // a low stretch that no state shows
extern const BuiltInFrame peekRightFrame;
extern const BuiltInFrame stretchWagRightFrame;
extern const BuiltInFrame stretchWagLeftFrame;

enum class FrameName { base, typeLeft, typeRight, drag, stretch, peekRight, stretchWagRight, stretchWagLeft };

Frame frameNamed(FrameName name);

}  // namespace whiskora
