#include "presentation/HidingTeleport.h"

#include "engine/PetStateMachine.h"
#include "platform/Weakly.h"

namespace whiskora {

namespace {

// Coming back is only needed when the panel's left edge is this close to the right edge, or past it.
constexpr double kReturnZone = 25;
constexpr double kReturnGap = 50;

}  // namespace

std::shared_ptr<HidingTeleport> HidingTeleport::start(std::shared_ptr<PetStateMachine> stateMachine,
                                                      PanelWindow& panel, MainLoop& loop) {
    std::shared_ptr<HidingTeleport> teleport(new HidingTeleport(std::move(stateMachine), panel, loop));
    teleport->hiding_ = teleport->stateMachine_->isHiding.stream().removeDuplicates().receiveOn(loop).sink(
        weakly(teleport, [](HidingTeleport& self, const Update<bool>& update) { self.hidingChanged(update.value); }));
    return teleport;
}

HidingTeleport::HidingTeleport(std::shared_ptr<PetStateMachine> stateMachine, PanelWindow& panel, MainLoop& loop)
    : stateMachine_(std::move(stateMachine)), panel_(panel), loop_(loop) {}

void HidingTeleport::hidingChanged(bool isHiding) {
    if (isHiding) {
        blipTeleport(true);
        return;
    }
    // A drag clears isHiding itself and is never interrupted.
    if (stateMachine_->currentState.get().is(PetState::Case::dragging)) return;
    const auto visible = panel_.visibleFrameOfScreen();
    if (!visible) return;
    if (panel_.frame().minX() >= visible->maxX() - kReturnZone) blipTeleport(false);
}

void HidingTeleport::blipTeleport(bool toRight) {
    stateMachine_->setBlipping(true);
    // The jump happens when the blip-out has ended; the step keeps this object until it has run.
    loop_.postAfter(PetStateMachine::blipAnimation.duration, [self = shared_from_this(), toRight] { self->jump(toRight); });
}

void HidingTeleport::jump(bool toRight) {
    const auto visible = panel_.visibleFrameOfScreen();
    if (!visible) return;
    const Rect frame = panel_.frame();
    const double right = visible->maxX();
    const double x = toRight ? right - frame.width + peekOverhang : right - frame.width - kReturnGap;
    panel_.setFrameOrigin(Point{x, frame.y});
    stateMachine_->setBlipping(false);
}

}  // namespace whiskora
