#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/PetState.h"
#include "engine/PetStateMachine.h"
#include "platform/Animation.h"
#include "platform/Time.h"
#include "platform/testing/MemorySettingsStore.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/VirtualLoop.h"

namespace whiskora {

// The cat as tests and benchmarks see it: the machine on the virtual loop, with an in-memory store
// and a scripted random source. The idle draw comes out as 5 unless a test scripts it, so no
// stretch starts by accident. The loop is declared first so that it outlives the machine.
class TestWorld {
public:
    // `later` leaves the store to be filled before start().
    enum class Start { now, later };

    explicit TestWorld(Start when = Start::now);
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Creates the machine from what the store holds and runs the steps its creation queued.
    void start();

    void advance(Seconds seconds) { loop.advance(seconds); }
    // Moves to `seconds` after the loop's start, to the nearest nanosecond.
    void advanceTo(Seconds seconds) { loop.advance(seconds - loop.elapsed()); }
    // Runs the queued steps, and whatever they make due now, until nothing is left.
    void drain() { loop.runUntilIdle(); }

    // Puts the machine in `state` at once, bypassing priorities.
    void force(const PetState& state) { transition(*machine, state, true); }
    // Offers `to` as the machine's own operations do, forced or by priority; whether it was taken.
    static bool transition(PetStateMachine& machine, const PetState& to, bool force = false) {
        return machine.transition(to, force);
    }
    PetState state() const { return machine->currentState.get(); }
    // What a press of the primary button on the cat calls, in its order.
    void press();

    // Assigns a published value as the machine would, for a look or a moment that no operation
    // reaches directly (a heat of 0.75, a bubble holding some text).
    template <class T>
    static void put(PetStateMachine::Property<T>& property, std::type_identity_t<T> value,
                    std::optional<Animation> animation = std::nullopt) {
        PetStateMachine::assign(property, std::move(value), animation);
    }

    VirtualLoop loop;
    MemorySettingsStore store;
    ScriptedRandom random;
    std::shared_ptr<PetStateMachine> machine;
};

}  // namespace whiskora
