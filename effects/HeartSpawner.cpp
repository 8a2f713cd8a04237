#include "effects/HeartSpawner.h"

#include <algorithm>
#include <utility>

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
        if (timer) return;
        spawnParticle();
        std::weak_ptr<Core> weak = weak_from_this();
        timer = loop.scheduleRepeating(spawnInterval, [weak] {
            if (auto core = weak.lock()) core->spawnParticle();
        });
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
        particles.push_back(HeartParticle{id, initialX, drift, loop.now()});
        std::weak_ptr<Core> weak = weak_from_this();
        loop.postAfter(spawnedHeartLifetime, [weak, id = std::move(id)] {
            if (auto core = weak.lock()) core->remove(id);
        });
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
    std::weak_ptr<Core> weak = core_;
    stateSubscription_ = states.sink([weak](const Update<PetState>& update) {
        if (auto core = weak.lock()) core->react(update.value);
    });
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
