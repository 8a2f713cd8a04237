#pragma once

#include <functional>
#include <memory>

#include "platform/MainLoop.h"
#include "platform/Subscription.h"

namespace whiskora {

class PetStateMachine;

// Follows the cat's isQuiet flag: the cat blips out and its panel is hidden until the quiet ends,
// when the panel is shown again and the cat blips back in where it was.
class QuietFollower final : public std::enable_shared_from_this<QuietFollower> {
public:
    using ShowPanel = std::function<void(bool shown)>;

    // Subscribes to isQuiet, dropping repeats and delivering on a later turn of the loop. The loop
    // must outlive this object.
    static std::shared_ptr<QuietFollower> start(std::shared_ptr<PetStateMachine> stateMachine, ShowPanel showPanel,
                                                MainLoop& loop);

private:
    QuietFollower(std::shared_ptr<PetStateMachine> stateMachine, ShowPanel showPanel, MainLoop& loop);
    void quietChanged(bool quiet);

    std::shared_ptr<PetStateMachine> stateMachine_;
    ShowPanel showPanel_;
    MainLoop& loop_;
    bool hidden_ = false;
    Subscription quiet_;
};

}  // namespace whiskora
