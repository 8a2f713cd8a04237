/*
 * Hides the panel while the machine is quiet and shows it again afterwards, with a blip on either
 * side. Hiding waits for the blip-out to end, so hidden_ records whether the panel was really
 * hidden and tells the return path what it has to undo.
 */
#include "presentation/QuietFollower.h"

#include "engine/PetStateMachine.h"
#include "platform/Weakly.h"

namespace whiskora {

std::shared_ptr<QuietFollower> QuietFollower::start(std::shared_ptr<PetStateMachine> stateMachine, ShowPanel showPanel,
                                                    MainLoop& loop) {
    // The subscription is made only once a shared_ptr owns the object, which shared_from_this also
    // relies on later.
    std::shared_ptr<QuietFollower> follower(new QuietFollower(std::move(stateMachine), std::move(showPanel), loop));
    follower->quiet_ = follower->stateMachine_->isQuiet.stream().removeDuplicates().receiveOn(loop).sink(
        weakly(follower, [](QuietFollower& self, const Update<bool>& update) { self.quietChanged(update.value); }));
    return follower;
}

QuietFollower::QuietFollower(std::shared_ptr<PetStateMachine> stateMachine, ShowPanel showPanel, MainLoop& loop)
    : stateMachine_(std::move(stateMachine)), showPanel_(std::move(showPanel)), loop_(loop) {}

void QuietFollower::quietChanged(bool quiet) {
    PetStateMachine& machine = *stateMachine_;
    if (quiet) {
        machine.setBlipping(true);
        // Hidden once blipped out, unless the quiet ended meanwhile.
        loop_.postAfter(PetStateMachine::blipAnimation.duration, [self = shared_from_this()] {
            // The flag is read again because it may have changed during the wait; hidden_ keeps a
            // second pending step from hiding twice.
            if (!self->stateMachine_->isQuiet.get() || self->hidden_) return;
            self->hidden_ = true;
            self->showPanel_(false);
        });
        return;
    }
    if (hidden_) {
        hidden_ = false;
        // Shown blipped out, then blips in.
        machine.setBlipping(true, false);
        showPanel_(true);
    }
    // When quiet ends before the panel was hidden, this alone undoes the blip.
    machine.setBlipping(false);
}

}  // namespace whiskora
