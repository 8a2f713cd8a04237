#pragma once

#include "sprite/Color.h"
#include "sprite/Frames.h"
#include "sprite/PixelColoring.h"
#include "sprite/SpriteLook.h"

namespace whiskora {

// The colouring rule with everything that is the same for a whole redraw (frame, heat colours,
// pupil place) worked out once, and what is the same along a row (tints) once per row. colorFor
// and a full redraw both go through here, so they cannot disagree.
class PixelColorer {
public:
    explicit PixelColorer(const SpriteLook& look);

    // Colours that depend only on the row.
    struct Row {
        int y;
        Color tintedFur;
        Color tintedPink;
        Color stretchOutline;  // outline of the eye rows while stretching
    };
    Row row(int y) const;

    Color at(int x, const Row& row) const;

private:
    const SpriteLook& look_;
    Frame frame_;
    Color fur_;
    Color pink_;
    PupilOffset pupilOffset_;
};

}  // namespace whiskora
