#pragma once

#include <memory>

#include "platform/MainLoop.h"
#include "platform/Subscription.h"
#include "presentation/PanelWindow.h"

namespace whiskora {

class PetStateMachine;

// Follows the cat's isHiding flag: hiding blips the panel out, over to peek in from the right edge
// of its screen, and back in; coming back near that edge blips it 50 points inside. The panel and
// the loop must outlive this object.
class HidingTeleport final : public std::enable_shared_from_this<HidingTeleport> {
public:
    // How far the peeking panel sticks out past the right edge of its screen.
    static constexpr double peekOverhang = 10;

    // Subscribes to isHiding, dropping repeats and delivering on a later turn of the loop.
    static std::shared_ptr<HidingTeleport> start(std::shared_ptr<PetStateMachine> stateMachine, PanelWindow& panel,
                                                 MainLoop& loop);

    // Blips out now, jumps after 0.5 s and blips back in; calls are not serialised.
    void blipTeleport(bool toRight);

private:
    HidingTeleport(std::shared_ptr<PetStateMachine> stateMachine, PanelWindow& panel, MainLoop& loop);
    void hidingChanged(bool isHiding);
    void jump(bool toRight);

    std::shared_ptr<PetStateMachine> stateMachine_;
    PanelWindow& panel_;
    MainLoop& loop_;
    Subscription hiding_;
};

}  // namespace whiskora
