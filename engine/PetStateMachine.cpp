#include "engine/PetStateMachine.h"

#include <utility>

#include "platform/Weakly.h"

namespace whiskora {

namespace {

constexpr Seconds kStateTickInterval = 1.0;
constexpr Seconds kWagTickInterval = 0.15;
constexpr Seconds kStretchDuration = 1.5;
constexpr double kStretchChance = 0.05;
constexpr Animation kColorAmountAnimation{AnimationCurve::easeInOut, 0.3};

// A reminder's colour amount fades in when the state enters the reminder and out when it leaves it.
std::optional<double> reminderAmountChange(const PetState& reminder, const PetState& oldState,
                                           const PetState& newState) {
    const bool wasIn = oldState == reminder;
    const bool isIn = newState == reminder;
    if (wasIn == isIn) return std::nullopt;
    return isIn ? 1.0 : 0.0;
}

}  // namespace

std::shared_ptr<PetStateMachine> PetStateMachine::create(MainLoop& loop, SettingsStore& store, Random& random) {
    std::shared_ptr<PetStateMachine> machine(new PetStateMachine(loop, store, random));
    machine->wireAfterAssignmentSteps();
    machine->loadSettingsAndStart();
    return machine;
}

PetStateMachine::PetStateMachine(MainLoop& loop, SettingsStore& store, Random& random)
    : loop_(loop),
      settings_(store),
      random_(random),
      lastDirectionChange_(loop.now()),
      lastInteractionTime_(loop.now()),
      lastActivity_(loop.now()) {}

void PetStateMachine::wireAfterAssignmentSteps() {
    currentState.setAfterAssignment([this](const PetState& old) {
        const PetState& now = currentState.get();
        if (auto amount = reminderAmountChange(PetState::stretchReminder(), old, now)) {
            stretchColorAmount.set(*amount, kColorAmountAnimation);
        }
        if (auto amount = reminderAmountChange(PetState::waterReminder(), old, now)) {
            waterColorAmount.set(*amount, kColorAmountAnimation);
        }
    });
    wirePurrMessageSteps();
    wireReminderSteps();
}

void PetStateMachine::loadSettingsAndStart() {
    loadPurrMessage();
    loadChoices();
    waterInterval.set(settings_.waterInterval());
    stretchInterval.set(settings_.stretchInterval());
    timeUntilWater.set(waterInterval.get().rawValue());
    timeUntilStretch.set(stretchInterval.get().rawValue());
    stateTimer_ = repeatingWeak(kStateTickInterval, [](PetStateMachine& m) { m.stateTick(); });
    wagTimer_ = repeatingWeak(kWagTickInterval, [](PetStateMachine& m) { m.wagTick.modify([](bool& b) { b = !b; }); });
}

void PetStateMachine::stateTick() {
    updateAbsence();
    updateTypingHeat();
    updatePomodoro();
    updateStretchReminder();
    updateWaterReminder();
    if (random_.uniformInt(1, 5) == 1) updateIdleState();
}

void PetStateMachine::registerInteraction() {
    lastInteractionTime_ = loop_.now();
    registerActivity();
}

bool PetStateMachine::transition(const PetState& to, bool force) {
    if (!force && to.priority() < currentState.get().priority()) return false;
    currentState.set(to);
    return true;
}

bool PetStateMachine::isInReminderState() const {
    const PetState& state = currentState.get();
    return state == PetState::stretchReminder() || state == PetState::waterReminder();
}

void PetStateMachine::updateIdleState() {
    if (currentState.get() != PetState::idle()) return;
    if (isHiding.get() || isBlipping.get()) return;
    if (!(random_.uniformDouble(0.0, 1.0) < kStretchChance)) return;
    if (!transition(PetState::stretching())) return;
    postHoldingAfter(kStretchDuration, [](PetStateMachine& m) {
        if (m.currentState.get() == PetState::stretching()) m.transition(PetState::idle(), true);
    });
}

void PetStateMachine::wakeUpIfNeeded() {
    if (!isHiding.get()) return;
    postHolding([](PetStateMachine& m) {
        m.isHiding.set(false);
        // A reminder keeps the cat; anything else gives way to a plain seated cat.
        if (!m.isInReminderState()) m.currentState.set(PetState::idle());
    });
}

void PetStateMachine::hide() {
    isHiding.set(true);
}

void PetStateMachine::setBlipping(bool blipping, bool animated) {
    isBlipping.set(blipping, animated ? std::optional<Animation>(blipAnimation) : std::nullopt);
}

void PetStateMachine::postHolding(MachineStep step) {
    loop_.post([self = shared_from_this(), step = std::move(step)] { step(*self); });
}

void PetStateMachine::postHoldingAfter(Seconds delay, MachineStep step) {
    loop_.postAfter(delay, [self = shared_from_this(), step = std::move(step)] { step(*self); });
}

TimerHandle PetStateMachine::onceWeak(Seconds interval, MachineStep callback) {
    return loop_.scheduleOnce(interval, weakly(weak_from_this(), std::move(callback)));
}

TimerHandle PetStateMachine::repeatingWeak(Seconds interval, MachineStep callback) {
    return loop_.scheduleRepeating(interval, weakly(weak_from_this(), std::move(callback)));
}

}  // namespace whiskora
