#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/PetState.h"
#include "platform/MainLoop.h"
#include "platform/Observable.h"
#include "platform/Random.h"
#include "platform/Subscription.h"
#include "platform/Time.h"

namespace whiskora {

// One spawned heart.
struct HeartParticle {
    std::string id;
    double initialX;  // start offset from the centre, −15…15 points
    double drift;     // sideways drift reached at the end of its rise, −20…20 points
    Instant spawnedAt;
};

// While the state is petting, spawns a heart at once and then every spawnInterval; each heart is
// dropped by its id spawnedHeartLifetime after it was spawned. Hearts outlive the petting.
class HeartSpawner {
public:
    static constexpr Seconds spawnInterval = 0.6;
    static constexpr Seconds spawnedHeartLifetime = 1.6;
    static constexpr double maxInitialX = 15.0;
    static constexpr double maxDrift = 20.0;

    // Subscribes to `states` (typically the machine's currentState stream) at once. The loop and
    // the random source must outlive the spawner.
    HeartSpawner(MainLoop& loop, Random& random, const Stream<PetState>& states);
    ~HeartSpawner();
    HeartSpawner(const HeartSpawner&) = delete;
    HeartSpawner& operator=(const HeartSpawner&) = delete;

    // Alive hearts, oldest first.
    const std::vector<HeartParticle>& particles() const;
    bool isSpawning() const;

    // Called after every addition or removal of a heart.
    Subscription onChange(std::function<void()> callback);

private:
    struct Core;
    std::shared_ptr<Core> core_;
    Subscription stateSubscription_;
};

}  // namespace whiskora
