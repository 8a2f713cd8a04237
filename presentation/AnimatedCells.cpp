#include "presentation/AnimatedCells.h"

#include <algorithm>

#include "effects/Curves.h"

namespace whiskora {

namespace {

bool runs(const Animation& animation, Instant start, Instant now) {
    return secondsBetween(start, now) < animation.duration;
}

SpriteLook withInputs(SpriteLook look, const CellColorInputs& inputs) {
    look.typingHeat = inputs.typingHeat;
    look.stretchColorAmount = inputs.stretchColorAmount;
    look.waterColorAmount = inputs.waterColorAmount;
    return look;
}

// The part of a change from `from` to `to` still to come, `remaining` of the way, taken off the cell.
double unwound(double shown, double from, double to, double remaining) {
    return std::clamp(shown - (to - from) * remaining, 0.0, 1.0);
}

}  // namespace

bool AnimatedCells::set(Input input, double value, const std::optional<Animation>& animation, Instant now) {
    std::erase_if(changes_, [now](const Change& change) { return !runs(change.animation, change.start, now); });
    CellColorInputs after = inputs_;
    after.*input = value;
    if (!animation || animation->duration <= 0) {
        // Shown at once, which also ends the running animations of this input.
        const std::size_t running = changes_.size();
        std::erase_if(changes_, [input](const Change& change) { return change.before.*input != change.after.*input; });
        const bool changed = after != inputs_ || changes_.size() != running;
        inputs_ = after;
        return changed;
    }
    if (after == inputs_) return false;
    // Inputs changed in one instant under one animation, like one tint out and the other in, are
    // one change.
    if (!changes_.empty() && changes_.back().start == now && changes_.back().animation == *animation &&
        changes_.back().after == inputs_) {
        changes_.back().after = after;
    } else {
        changes_.push_back({now, *animation, inputs_, after});
    }
    inputs_ = after;
    return true;
}

void AnimatedCells::fill(SpriteLook look, Instant now, SpriteImage& cells) const {
    fillSpriteImage(withInputs(look, inputs_), cells);
    if (!isAnimatingAt(now)) return;
    // Each running change is taken back by the part of it still to come, in the pose shown now.
    SpriteImage& from = (*ends_)[0];
    SpriteImage& to = (*ends_)[1];
    for (const Change& change : changes_) {
        if (!runs(change.animation, change.start, now)) continue;
        const double remaining =
            1 - evaluate(change.animation.curve, secondsBetween(change.start, now) / change.animation.duration);
        fillSpriteImage(withInputs(look, change.before), from);
        fillSpriteImage(withInputs(look, change.after), to);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            Color& cell = cells[i];
            const Color& a = from[i];
            const Color& b = to[i];
            cell = {unwound(cell.red, a.red, b.red, remaining), unwound(cell.green, a.green, b.green, remaining),
                    unwound(cell.blue, a.blue, b.blue, remaining), unwound(cell.opacity, a.opacity, b.opacity, remaining)};
        }
    }
}

bool AnimatedCells::isAnimatingAt(Instant now) const {
    return std::any_of(changes_.begin(), changes_.end(),
                       [now](const Change& change) { return runs(change.animation, change.start, now); });
}

}  // namespace whiskora
