#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/CatSize.h"
#include "engine/Diary.h"
#include "engine/Direction.h"
#include "engine/PetInput.h"
#include "engine/PetState.h"
#include "engine/Reminder.h"
#include "engine/ReminderInterval.h"
#include "engine/SavedSettings.h"
#include "platform/MainLoop.h"
#include "platform/Observable.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"

namespace whiskora {

namespace texts {
inline constexpr const char* stretchReminder = "Time to stretch! \xF0\x9F\x90\xBE";
inline constexpr const char* waterReminder = "Drink Water!";
inline constexpr const char* pomodoroDone = "Pomodoro Done! \xF0\x9F\x90\xBE";
}  // namespace texts

// The one model of the cat. Everything runs on the main loop's thread. Timer callbacks refer to
// the machine weakly; steps it queues hold it until they have run.
class PetStateMachine final : public ObservableObject,
                              public PetInput,
                              public std::enable_shared_from_this<PetStateMachine> {
public:
    // Gaze changes come at most once per this, so pointer reports closer together may wait.
    static constexpr Seconds debounceInterval = 0.05;

    // Loads the saved settings and starts the state tick (1 s) and the wag tick (0.15 s). The loop,
    // store and random source must outlive the machine.
    static std::shared_ptr<PetStateMachine> create(MainLoop& loop, SettingsStore& store, Random& random);

    PetStateMachine(const PetStateMachine&) = delete;
    PetStateMachine& operator=(const PetStateMachine&) = delete;

    // Read by anyone, assigned only by the machine's own operations.
    template <class T>
    using Property = Published<T, PetStateMachine>;

    // Published properties, in declaration order.
    Property<PetState> currentState{*this, PetState::idle()};
    Property<bool> isHiding{*this, false};
    Property<bool> isBlipping{*this, false};
    Property<double> typingHeat{*this, 0.0};
    Property<double> stretchColorAmount{*this, 0.0};
    Property<double> waterColorAmount{*this, 0.0};
    Property<bool> wagTick{*this, false};
    Property<PawSide> lastTypedPaw{*this, PawSide::left};
    Property<std::string> basePurrMessage{*this, std::string()};
    Property<bool> baseShowPurrMessage{*this, false};
    Property<std::string> purrMessage{*this, std::string()};
    Property<bool> showPurrMessage{*this, false};
    Property<bool> isPomodoroActive{*this, false};
    Property<std::int64_t> pomodoroTimeRemaining{*this, 0};
    Property<StretchInterval> stretchInterval{*this, StretchInterval::off()};
    Property<std::int64_t> timeUntilStretch{*this, 0};
    Property<WaterInterval> waterInterval{*this, WaterInterval::off()};
    Property<std::int64_t> timeUntilWater{*this, 0};
    // The user's choices beside the reminders; each is saved.
    Property<bool> pauseRemindersWhileAway{*this, false};
    Property<bool> quietInFullScreen{*this, false};
    Property<CatSize> catSize{*this, CatSize::normal};
    // Keeping quiet: the choice is on and the desktop is busy (a full-screen window, Do Not
    // Disturb). The cat is out of sight meanwhile, and what it would say waits.
    Property<bool> isQuiet{*this, false};

    // How the blip of a teleport animates (slow start, slow end).
    static constexpr Animation blipAnimation{AnimationCurve::blip, 0.5};

    // Core.
    void registerInteraction();
    // Any key, pointer movement or click the cat sees: the user is here.
    void registerActivity();
    void wakeUpIfNeeded();
    // Raises isHiding (the menu's "Hide"); the engine lowers it again.
    void hide();
    // A teleport blips the cat out and back in; the change carries blipAnimation unless not
    // `animated`.
    void setBlipping(bool blipping, bool animated = true);

    // Typing.
    void registerKeystroke() override;

    // Gaze.
    void updateDirection(Direction direction) override;

    // Touch.
    void registerPetting(double delta) override;
    void stopPetting() override;
    void startDragging();
    void stopDragging() override;

    // Reminders: each publishes its interval, countdown and tint above (stretchInterval,
    // timeUntilStretch, stretchColorAmount and the water ones).
    Reminder<StretchInterval>& stretch() { return stretch_; }
    Reminder<WaterInterval>& water() { return water_; }
    // Whether a stretch or water reminder shows now.
    bool isInReminderState() const;
    // Snoozes the reminder that shows (the menu's "Snooze 5 Minutes"): the next one comes after
    // snoozeDuration.
    static constexpr std::int64_t snoozeDuration = 300;
    void snoozeReminder();

    // Away: with the pause on, the user is away after awayAfter without key, pointer or click, or
    // at once while the session is locked or asleep. Meanwhile the reminder countdowns stand
    // still and none fires (one that shows stays); an absence of breakAfter or more counts as a
    // stretch break, so the stretch countdown starts again from its full interval.
    static constexpr Seconds awayAfter = 120;
    static constexpr Seconds breakAfter = 300;
    void setPauseRemindersWhileAway(bool pause);
    // The session is locked or asleep (true), or back (false, which counts as the user's return).
    void setSessionAway(bool away);
    // Time the session spent asleep, which the loop's clock does not see; it adds to the absence.
    void registerSleep(Seconds slept);
    bool isAway() const;

    // Quiet: see isQuiet.
    void setQuietInFullScreen(bool quiet);
    void setDesktopBusy(bool busy);

    void setCatSize(CatSize size);

    // Tells `diary` what the cat lives through from now on; null tells no one. The caller keeps it
    // alive while it is set.
    void setDiary(Diary* diary) { diary_ = diary; }

    // Pomodoro.
    void startPomodoro();
    void stopPomodoro();
    void acknowledgePomodoro();

    // Purr message: the user's own text and whether it is shown (basePurrMessage and
    // baseShowPurrMessage). Each is saved, and reaches the bubble unless a reminder has borrowed it.
    void setPurrMessage(std::string message);
    void setShowPurrMessage(bool show);

    // Narrow views of private state, for tests and diagnostics.
    std::size_t keystrokeCount() const { return keystrokes_.size(); }
    Instant lastInteractionTime() const { return lastInteractionTime_; }
    Instant lastDirectionChange() const { return lastDirectionChange_; }
    double pettingAccumulator() const { return pettingAccumulator_; }
    std::optional<Instant> pettingStartTime() const { return pettingStartTime_; }
    bool isCurrentlyTyping() const { return isCurrentlyTyping_; }

private:
    // The test world may put any value in place, as an assignment of the machine's would, and move
    // the cat to any state.
    friend class TestWorld;
    // A reminder assigns its own properties and borrows the cat and its bubble.
    template <class Interval>
    friend class Reminder;
    template <class T>
    static void assign(Property<T>& property, T value, std::optional<Animation> animation = std::nullopt) {
        property.set(std::move(value), animation);
    }

    using MachineStep = std::function<void(PetStateMachine&)>;
    // One absence followed from the last thing the user did, with the time asleep the loop's clock
    // did not see.
    struct Absence {
        std::optional<Instant> start;
        Seconds unseen = 0;

        // Starts or ends the absence as `away` says; its length when this ends it.
        std::optional<Seconds> update(bool away, Instant lastActivity);
        void addSleep(Seconds slept);
        void forget() { *this = Absence(); }
    };

    PetStateMachine(MainLoop& loop, SettingsStore& store, Random& random);
    void wireAfterAssignmentSteps();
    void wirePurrMessageSteps();
    void loadSettingsAndStart();
    void loadPurrMessage();
    void loadChoices();
    // Notes the start and the end of an absence; at its end, credits a long one as a break (with
    // the pause on) and tells the diary of it (whatever the pause).
    void updateAbsence();
    bool isUserAway() const;
    // The reminder countdowns stand still while the pause holds an absence.
    bool remindersPaused() const { return pausingAbsence_.start.has_value(); }
    void updateQuiet();

    void stateTick();
    // Moves to `to` if forced or if its priority is at least the current state's; whether it did.
    bool transition(const PetState& to, bool force = false);
    void updateIdleState();
    void updateTypingHeat();
    void recalculateHeat();
    void updateTypingState();
    void updatePomodoro();
    void tellPomodoroEnded(PomodoroEnd end);
    // The bubble borrowed for `text`, shown even if the user's message is hidden; and given back.
    void say(const char* text);
    void restorePurrMessage();

    // Queued steps keep the machine alive until they have run; timer callbacks do nothing once
    // it is gone.
    void postHolding(MachineStep step);
    void postHoldingAfter(Seconds delay, MachineStep step);
    TimerHandle onceWeak(Seconds interval, MachineStep callback);
    TimerHandle repeatingWeak(Seconds interval, MachineStep callback);

    MainLoop& loop_;
    SavedSettings settings_;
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
    Reminder<StretchInterval> stretch_{*this, ReminderKind::stretch, PetState::stretchReminder(),
                                       texts::stretchReminder, stretchInterval, timeUntilStretch, stretchColorAmount};
    Reminder<WaterInterval> water_{*this, ReminderKind::water, PetState::waterReminder(), texts::waterReminder,
                                   waterInterval, timeUntilWater, waterColorAmount};
    TimerHandle wagTimer_;
    // Away.
    Instant lastActivity_;
    bool sessionAway_ = false;
    // The absence that pauses the reminders, and the one the diary hears of whatever the pause.
    Absence pausingAbsence_;
    Absence diaryAbsence_;
    // Quiet.
    bool desktopBusy_ = false;
    Diary* diary_ = nullptr;
};

}  // namespace whiskora
