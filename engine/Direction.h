#pragma once

namespace whiskora {

// Where the cat looks; `center` means the pointer is on the cat itself.
enum class Direction { up, down, left, right, upLeft, upRight, downLeft, downRight, center };

enum class PawSide { left, right };

}  // namespace whiskora
