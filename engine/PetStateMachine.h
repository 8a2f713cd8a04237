#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Direction.h"
#include "engine/PetState.h"
#include "engine/ReminderInterval.h"
#include "platform/MainLoop.h"
#include "platform/Observable.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"

namespace whiskora {

namespace settings_keys {
inline constexpr const char* purrMessage = "userPurrMessage";
inline constexpr const char* showPurrMessage = "userShowPurrMessage";
inline constexpr const char* waterInterval = "waterInterval";
inline constexpr const char* stretchInterval = "stretchInterval";
}  // namespace settings_keys

namespace texts {
inline constexpr const char* stretchReminder = "Time to stretch! \xF0\x9F\x90\xBE";
inline constexpr const char* waterReminder = "Drink Water!";
inline constexpr const char* pomodoroDone = "Pomodoro Done! \xF0\x9F\x90\xBE";
}  // namespace texts

// The one model of the cat. Everything runs on the main loop's thread. Timer callbacks refer to
// the machine weakly; steps it queues hold it until they have run.
class PetStateMachine final : public ObservableObject, public std::enable_shared_from_this<PetStateMachine> {
public:
    // Gaze changes come at most once per this, so pointer reports closer together may wait.
    static constexpr Seconds debounceInterval = 0.05;

    // Loads the saved settings and starts the state tick (1 s) and the wag tick (0.15 s). The loop,
    // store and random source must outlive the machine.
    static std::shared_ptr<PetStateMachine> create(MainLoop& loop, SettingsStore& store, Random& random);

    PetStateMachine(const PetStateMachine&) = delete;
    PetStateMachine& operator=(const PetStateMachine&) = delete;

    // Published properties, in declaration order.
    Published<PetState> currentState{*this, PetState::idle()};
    Published<bool> isHiding{*this, false};
    Published<bool> isBlipping{*this, false};
    Published<double> typingHeat{*this, 0.0};
    Published<double> stretchColorAmount{*this, 0.0};
    Published<double> waterColorAmount{*this, 0.0};
    Published<bool> wagTick{*this, false};
    Published<PawSide> lastTypedPaw{*this, PawSide::left};
    Published<std::string> basePurrMessage{*this, std::string()};
    Published<bool> baseShowPurrMessage{*this, false};
    Published<std::string> purrMessage{*this, std::string()};
    Published<bool> showPurrMessage{*this, false};
    Published<bool> isPomodoroActive{*this, false};
    Published<std::int64_t> pomodoroTimeRemaining{*this, 0};
    Published<StretchInterval> stretchInterval{*this, StretchInterval::off()};
    Published<std::int64_t> timeUntilStretch{*this, 0};
    Published<WaterInterval> waterInterval{*this, WaterInterval::off()};
    Published<std::int64_t> timeUntilWater{*this, 0};

    // Core.
    void registerInteraction();
    bool transition(const PetState& to, bool force = false);
    void wakeUpIfNeeded();

    // Typing.
    void registerKeystroke();

    // Gaze.
    void updateDirection(Direction direction);

    // Touch.
    void registerPetting(double delta);
    void stopPetting();
    void startDragging();
    void stopDragging();

    // Reminders.
    void resetStretchTimer();
    void acknowledgeStretch();
    void resetWaterTimer();
    void acknowledgeWater();

    // Pomodoro.
    void startPomodoro();
    void stopPomodoro();
    void acknowledgePomodoro();

    // Narrow views of private state, for tests and diagnostics.
    std::size_t keystrokeCount() const { return keystrokes_.size(); }
    Instant lastInteractionTime() const { return lastInteractionTime_; }
    Instant lastDirectionChange() const { return lastDirectionChange_; }
    double pettingAccumulator() const { return pettingAccumulator_; }
    std::optional<Instant> pettingStartTime() const { return pettingStartTime_; }
    bool isCurrentlyTyping() const { return isCurrentlyTyping_; }

private:
    using MachineStep = std::function<void(PetStateMachine&)>;
    // What tells the stretch and the water reminder apart; one set of steps serves both.
    template <class Interval>
    struct Reminder;

    PetStateMachine(MainLoop& loop, SettingsStore& store, Random& random);
    void wireAfterAssignmentSteps();
    void wirePurrMessageSteps();
    void wireReminderSteps();
    void loadSettingsAndStart();
    void loadPurrMessage();

    void stateTick();
    void updateIdleState();
    void updateTypingHeat();
    void recalculateHeat();
    void updateTypingState();
    void updatePomodoro();
    void updateStretchReminder();
    void updateWaterReminder();
    bool isInReminderState() const;

    template <class Interval>
    void updateReminder(const Reminder<Interval>& reminder);
    template <class Interval>
    void resetReminder(const Reminder<Interval>& reminder);
    template <class Interval>
    void acknowledgeReminder(const Reminder<Interval>& reminder);
    template <class Interval>
    void saveIntervalAndReset(const Reminder<Interval>& reminder);

    // Queued steps keep the machine alive until they have run; timer callbacks do nothing once
    // it is gone.
    void postHolding(MachineStep step);
    void postHoldingAfter(Seconds delay, MachineStep step);
    TimerHandle onceWeak(Seconds interval, MachineStep callback);
    TimerHandle repeatingWeak(Seconds interval, MachineStep callback);
    Step weakly(MachineStep callback);

    static const Reminder<StretchInterval> stretchReminder_;
    static const Reminder<WaterInterval> waterReminder_;

    MainLoop& loop_;
    SettingsStore& store_;
    Random& random_;

    // Private properties.
    std::int64_t pomodoroDuration_ = 1500;
    Instant lastDirectionChange_;
    // In the order registered, hence in time order: stale entries are always at the front.
    std::deque<Instant> keystrokes_;
    TimerHandle stateTimer_;
    TimerHandle pettingTimer_;
    Instant lastInteractionTime_;
    double pettingAccumulator_ = 0;
    std::optional<Instant> pettingStartTime_;
    bool isCurrentlyTyping_ = false;
    TimerHandle typingTimer_;
    // A reminder's reset has been requested and its queued half has not run yet.
    bool stretchResetPending_ = false;
    bool waterResetPending_ = false;
    TimerHandle wagTimer_;
};

}  // namespace whiskora
