#pragma once

#include "platform/Time.h"

namespace whiskora {

struct HeartParticle;

// A heart is drawn heartSize × heartSize points, so each of its pixels is 3 × 3 points.
inline constexpr double heartSize = 15.0;
// Over heartRiseDuration (ease-out) a heart rises heartRise points, drifts sideways and fades out.
inline constexpr Seconds heartRiseDuration = 1.5;
inline constexpr double heartRise = 22.0;

// Where and how visible a heart is, relative to the centre of the hearts' area.
struct HeartLook {
    double xOffset;  // initialX plus the drift so far
    double yOffset;  // negative is up
    double opacity;

    bool operator==(const HeartLook&) const = default;
};

// The look `sinceSpawn` seconds after the heart appeared; before 0 it is at its start, after
// heartRiseDuration it stays at its end.
HeartLook heartLookAt(const HeartParticle& heart, Seconds sinceSpawn);

}  // namespace whiskora
