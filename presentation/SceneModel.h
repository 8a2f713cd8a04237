#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "effects/HeartSpawner.h"
#include "platform/MainLoop.h"
#include "platform/Observable.h"
#include "platform/Random.h"
#include "platform/Subscription.h"
#include "presentation/AnimatedCells.h"
#include "presentation/AnimatedValue.h"
#include "presentation/ViewScene.h"

namespace whiskora {

class PetStateMachine;

// Follows the model for the root view: keeps the animated cells (heat, tint amounts), the animated
// values (blip, steam fade) and the hearts, and says what the view shows at any moment. Times are the loop's.
class SceneModel {
public:
    SceneModel(std::shared_ptr<PetStateMachine> machine, MainLoop& loop, Random& random);
    SceneModel(const SceneModel&) = delete;
    SceneModel& operator=(const SceneModel&) = delete;

    ViewScene sceneAt(Instant now) const;
    // The same into `scene`, reusing what it holds: a frame allocates nothing once the scene's
    // texts and heart list have had their room.
    void fillScene(Instant now, ViewScene& scene) const;
    // While the scene can still change without the model changing (animations, steam, hearts), how
    // long the view may wait between frames and still show it as smoothly as pixel art looks.
    std::optional<Seconds> frameIntervalAt(Instant now) const;
    // The shortest wait it gives: the beams of a blip, which cross half the cat in half a second.
    static constexpr Seconds quickFrameInterval = 0.05;
    // The wait for everything else: the steam rises less than a cell a frame, and so does a heart at
    // its quickest, as it sets off; colours take two or three steps to fade.
    static constexpr Seconds calmFrameInterval = 0.1;

    // Called after every change of what the model shows.
    void onChange(std::function<void()> callback) { changed_ = std::move(callback); }

private:
    // react(update) says whether the update may change what is shown.
    template <class T, class F>
    void follow(Published<T, PetStateMachine>& property, F&& react);
    bool steamHeatChanged(double heat, Instant now);
    // Whether the next wag tick moves any pixel of the current pose.
    bool wagShows() const;
    void changed() const;

    std::shared_ptr<PetStateMachine> machine_;
    MainLoop& loop_;
    HeartSpawner hearts_;

    AnimatedCells cells_;
    AnimatedValue blip_;
    AnimatedValue steamOpacity_;
    bool steamShown_ = false;
    Instant steamShownAt_{};
    bool following_ = false;

    std::function<void()> changed_;
    SubscriptionSet subscriptions_;
};

}  // namespace whiskora
