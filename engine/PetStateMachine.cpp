/*
 * Builds the cat's model and drives it from two repeating timers and from steps queued on the main
 * loop. The state tick advances absence, typing heat, pomodoro and both reminders, then may start
 * an idle stretch. transition() weighs priorities before it moves the cat, and assignments of
 * currentState reach both reminders through followState.
 */
#include "engine/PetStateMachine.h"

#include <utility>

#include "platform/Weakly.h"

namespace whiskora {

namespace {

constexpr Seconds kStateTickInterval = 1.0;
constexpr Seconds kWagTickInterval = 0.15;
constexpr Seconds kStretchDuration = 1.5;
constexpr double kStretchChance = 0.05;

}  // namespace

std::shared_ptr<PetStateMachine> PetStateMachine::create(MainLoop& loop, SettingsStore& store, Random& random) {
    // Wiring and loading wait until this shared_ptr exists: queued steps call shared_from_this()
    // and timers weak_from_this(), and neither finds an owner inside the constructor.
    std::shared_ptr<PetStateMachine> machine(new PetStateMachine(loop, store, random));
    machine->wireAfterAssignmentSteps();
    // Loading follows the wiring because a loaded interval must pass through saveAndReset, which
    // queues the countdown reset.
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
        stretch_.followState(old, currentState.get());
        water_.followState(old, currentState.get());
    });
    stretchInterval.setAfterAssignment([this](const StretchInterval&) { stretch_.saveAndReset(); });
    waterInterval.setAfterAssignment([this](const WaterInterval&) { water_.saveAndReset(); });
    wirePurrMessageSteps();
}

void PetStateMachine::loadSettingsAndStart() {
    loadPurrMessage();
    loadChoices();
    water_.load(settings_.waterInterval());
    stretch_.load(settings_.stretchInterval());
    stateTimer_ = repeatingWeak(kStateTickInterval, [](PetStateMachine& m) { m.stateTick(); });
    wagTimer_ = repeatingWeak(kWagTickInterval, [](PetStateMachine& m) { m.wagTick.modify([](bool& b) { b = !b; }); });
}

void PetStateMachine::stateTick() {
    // Absence goes first, so the reminders below see this tick's remindersPaused(). Stretch
    // precedes water: when both fall due from an idle cat, stretch shows at 90 and water's 80
    // cannot displace it.
    updateAbsence();
    updateTypingHeat();
    updatePomodoro();
    stretch_.update();
    water_.update();
    if (random_.uniformInt(1, 5) == 1) updateIdleState();
}

void PetStateMachine::registerInteraction() {
    lastInteractionTime_ = loop_.now();
    registerActivity();
}

bool PetStateMachine::transition(const PetState& to, bool force) {
    // Equal priority passes, so one gaze direction can replace another; going down, as from
    // petting (70) to idle (0), needs force.
    if (!force && to.priority() < currentState.get().priority()) return false;
    currentState.set(to);
    return true;
}

bool PetStateMachine::isInReminderState() const {
    return stretch_.isShowing() || water_.isShowing();
}

void PetStateMachine::snoozeReminder() {
    // currentState holds one state, so at most one of these two calls finds its reminder showing;
    // the other does nothing.
    stretch_.snooze();
    water_.snooze();
}

void PetStateMachine::updateIdleState() {
    if (currentState.get() != PetState::idle()) return;
    if (isHiding.get() || isBlipping.get()) return;
    if (!(random_.uniformDouble(0.0, 1.0) < kStretchChance)) return;
    if (!transition(PetState::stretching())) return;
    postHoldingAfter(kStretchDuration, [](PetStateMachine& m) {
        // Another state may have taken the cat during the 1.5 seconds, so only one still
        // stretching is sent back, by force because idle ranks lower.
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
