/*
 * Turns a heart's age into its offsets and opacity, all from one eased progress value, so they
 * finish together.
 */
#include "effects/HeartLook.h"

#include "effects/Curves.h"
#include "effects/HeartSpawner.h"

namespace whiskora {

HeartLook heartLookAt(const HeartParticle& heart, Seconds sinceSpawn) {
    const double eased = evaluate(AnimationCurve::easeOut, sinceSpawn / heartRiseDuration);
    return {heart.initialX + heart.drift * eased, -heartRise * eased, 1 - eased};
}

}  // namespace whiskora
