/*
 * Follows the pet state to start or stop a repeating timer, and keeps the list of living hearts.
 * The state lives in a shared Core, which the timer, the delayed removals and the state
 * subscription reach through weak references, so a callback arriving after the spawner is gone
 * finds nothing to act on. Additions and removals both end in the changed signal.
 */
#include "effects/HeartSpawner.h"

#include <algorithm>
#include <utility>

#include "platform/Weakly.h"

namespace whiskora {

struct HeartSpawner::Core : std::enable_shared_from_this<Core> {
    Core(MainLoop& loop, Random& random) : loop(loop), random(random) {}

    void react(const PetState& state) {
        if (state.is(PetState::Case::petting)) {
            startSpawning();
        } else {
            stopSpawning();
        }
    }

    void startSpawning() {
        // A repeated petting state keeps the running timer, so it adds no extra heart and does not
        // shift the rhythm.
        if (timer) return;
        spawnParticle();
        timer = loop.scheduleRepeating(spawnInterval, weakly(weak_from_this(), [](Core& core) { core.spawnParticle(); }));
    }

    void stopSpawning() {
        if (!timer) return;
        timer->invalidate();
        timer.reset();
    }

    void spawnParticle() {
        const double initialX = random.uniformDouble(-maxInitialX, maxInitialX);
        std::string id = random.uuid();
        const double drift = random.uniformDouble(-maxDrift, maxDrift);
        // The particle takes a copy of the id because the next line moves the original into the
        // removal callback.
        particles.push_back(HeartParticle{id, initialX, drift, loop.now()});
        // Removal at 1.6 s comes after the 1.5 s rise, so the heart has already faded out. It does
        // not depend on the timer, so stopping leaves living hearts to finish.
        loop.postAfter(spawnedHeartLifetime, weakly(weak_from_this(), [id = std::move(id)](Core& core) { core.remove(id); }));
        changed.send();
    }

    void remove(const std::string& id) {
        const auto found = std::find_if(particles.begin(), particles.end(),
                                        [&id](const HeartParticle& particle) { return particle.id == id; });
        if (found == particles.end()) return;
        particles.erase(found);
        changed.send();
    }

    MainLoop& loop;
    Random& random;
    std::vector<HeartParticle> particles;
    TimerHandle timer;
    Signal<> changed;
};

HeartSpawner::HeartSpawner(MainLoop& loop, Random& random, const Stream<PetState>& states)
    : core_(std::make_shared<Core>(loop, random)) {
    stateSubscription_ =
        states.sink(weakly(core_, [](Core& core, const Update<PetState>& update) { core.react(update.value); }));
}

HeartSpawner::~HeartSpawner() {
    stateSubscription_.cancel();
    core_->stopSpawning();
}

const std::vector<HeartParticle>& HeartSpawner::particles() const { return core_->particles; }

bool HeartSpawner::isSpawning() const { return core_->timer != nullptr; }

Subscription HeartSpawner::onChange(std::function<void()> callback) {
    return core_->changed.connect([callback = std::move(callback)] { callback(); });
}

}  // namespace whiskora
