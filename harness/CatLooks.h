#pragma once

#include "engine/PetState.h"
#include "sprite/SpriteImage.h"
#include "sprite/SpriteLook.h"
#include "harness/Screenshot.h"

namespace whiskora::testing {

// Whether the cell of the sprite is drawn whole.
bool isCatCell(const SpriteImage& image, int column, int row);

// Opaque cells of the expected sprite whose centre pixel on a screenshot of the panel has another
// colour; with `onlyWhereDiffersFrom`, only the cells where the two sprites differ.
int mismatchedCells(const Screenshot& panel, const SpriteImage& expected,
                    const SpriteImage* onlyWhereDiffersFrom = nullptr);

// Whether the panel shows the cat with that look, cell by cell.
bool shows(const Screenshot& panel, const SpriteLook& look);

SpriteLook lookOf(PetState state, double heat = 0, PawSide paw = PawSide::left);

// Whether the panel shows the cat typing hot, with either paw down.
bool showsTypingHot(const Screenshot& panel);

}  // namespace whiskora::testing
