/*
 * Checks which moments the engine tells a Diary, and in what order. A recording diary turns each
 * call into a line of text; the tests drive the machine with keys, pointer reports, reminders,
 * pomodoros and absences, then compare the lines with an expected list. The fixture saves both
 * reminders as off, creates the machine and only then sets the diary. Several of the machine's
 * calls are queued, so the tests drain the queue or advance the clock before they compare.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Diary.h"

namespace whiskora {
namespace {

const char* nameOf(ReminderKind kind) { return kind == ReminderKind::stretch ? "stretch" : "water"; }

const char* nameOf(ReminderEnd end) {
    switch (end) {
        case ReminderEnd::acknowledged: return "acknowledged";
        case ReminderEnd::snoozed: return "snoozed";
        case ReminderEnd::changed: return "changed";
        case ReminderEnd::breakTaken: return "break";
    }
    // Reached only by a value outside the four enumerators. With no default case, the compiler can
    // warn when a new ending has no name here.
    return "?";
}

// Writes down what it is told, one line each; an away spell's end in seconds after `origin`.
class RecordingDiary final : public Diary {
public:
    // An Instant has no readable form of its own, so ends are told as seconds after this one.
    explicit RecordingDiary(Instant origin) : origin_(origin) {}

    void keyPressed() override { told.push_back("key"); }
    void activity() override { told.push_back("activity"); }
    void reminderShown(ReminderKind kind) override { told.push_back(std::string("shown ") + nameOf(kind)); }
    void reminderEnded(ReminderKind kind, ReminderEnd end) override {
        told.push_back(std::string("ended ") + nameOf(kind) + " " + nameOf(end));
    }
    void pomodoroStarted() override { told.push_back("pomodoro started"); }
    void pomodoroEnded(PomodoroEnd end) override {
        told.push_back(end == PomodoroEnd::completed ? "pomodoro completed" : "pomodoro stopped");
    }
    void awaySpell(Instant end, Seconds length) override {
        told.push_back("away " + tenths(length) + " s until " + tenths(secondsBetween(origin_, end)));
    }

    // What was told beside keys and activity.
    std::vector<std::string> moments() const {
        std::vector<std::string> kept;
        for (const std::string& line : told) {
            if (line != "key" && line != "activity") kept.push_back(line);
        }
        return kept;
    }

    // Public so that a test can clear it and look only at what its later steps add.
    std::vector<std::string> told;

private:
    // Rounds to whole tenths before splitting, so floating-point noise never reaches the text:
    // 300.5 becomes 3005, then "300" and "5". Expects zero or more, as the remainder of a negative
    // count would carry its own minus sign.
    static std::string tenths(Seconds seconds) {
        const long long t = std::llround(seconds * 10);
        return std::to_string(t / 10) + "." + std::to_string(t % 10);
    }

    Instant origin_;
};

using Told = std::vector<std::string>;

// Both reminders off unless a test sets them; the diary hears everything from the start.
class DiaryHooksTest : public EngineTest {
protected:
    void SetUp() override {
        // Saved before start() because the machine reads its intervals while it is being created.
        store.writeText("stretchInterval", "0");
        store.writeText("waterInterval", "0");
        start();
        machine->setDiary(&diary);
    }
    // The diary is a member of this class and is destroyed before the TestWorld base that holds
    // the machine. Without this the machine would be left with a pointer to a dead diary.
    void TearDown() override { machine->setDiary(nullptr); }

    void moveThePointer() {
        // The direction is the same each time; a repeated report still counts as activity.
        machine->updateDirection(Direction::left);
        drain();
    }

    // The loop belongs to a base class, which is built first, so its time can be read here. Times
    // in the expected lines, such as "until 310.5", count from this moment.
    RecordingDiary diary{loop.now()};
};

TEST_F(DiaryHooksTest, EveryKeyIsAKeyPressAndActivityAndEveryPointerReportActivity) {
    machine->registerKeystroke();
    machine->registerKeystroke();
    machine->updateDirection(Direction::left);
    machine->registerPetting(3.0);
    machine->startDragging();
    machine->stopDragging();
    drain();
    // A keystroke tells activity first and then the key. The direction, the petting, the start of
    // the drag and its end add one activity each, the last four.
    EXPECT_EQ(diary.told, (Told{"activity", "key", "activity", "key", "activity", "activity", "activity", "activity"}));
}

TEST_F(DiaryHooksTest, NothingIsToldOnceTheDiaryIsUnset) {
    machine->setDiary(nullptr);
    machine->registerKeystroke();
    // A reminder after 1 s and a running pomodoro both have something to tell within the 600 s, so
    // an empty list shows that null really silences the machine.
    machine->stretch().set(StretchInterval::custom(1));
    machine->startPomodoro();
    advance(600.0);
    EXPECT_TRUE(diary.told.empty());
}

// One way for a shown reminder to end. `end` gets the whole test world because some rows need
// press() as well as the machine, and `told` is the exact line expected for the ending.
struct ReminderEnding {
    const char* name;
    ReminderKind kind;
    std::function<void(TestWorld&)> end;
    const char* told;
};

void PrintTo(const ReminderEnding& e, std::ostream* os) { *os << e.name; }

// Zero means off() here, not custom(0), which is a different value and leaves the reminder on. The
// callers drain the queue afterwards.
void setInterval(TestWorld& w, ReminderKind kind, std::int64_t seconds) {
    if (kind == ReminderKind::stretch) {
        w.machine->stretch().set(seconds ? StretchInterval::custom(seconds) : StretchInterval::off());
    } else {
        w.machine->water().set(seconds ? WaterInterval::custom(seconds) : WaterInterval::off());
    }
}

class ReminderEndingTest : public DiaryHooksTest, public ::testing::WithParamInterface<ReminderEnding> {};

TEST_P(ReminderEndingTest, AShownReminderIsToldOnceAndHowItWent) {
    const ReminderEnding& e = GetParam();
    setInterval(*this, e.kind, 2);
    drain();
    // The countdown of 2 reaches 0 on the second tick and the reminder shows on the third.
    advance(3.0);
    // Offered again every tick while it shows.
    advance(5.0);
    e.end(*this);
    drain();
    // One tick too few for a 2 s interval to run out and show again, but enough for an ending told
    // twice to turn up.
    advance(2.0);
    // moments() is used because stopDragging() in the pressed rows also tells an activity.
    EXPECT_EQ(diary.moments(), (Told{std::string("shown ") + nameOf(e.kind), e.told}));
}

// Setting the same 2 s again ends the shown reminder as changed, just as turning it off does. Only
// a press counts as acknowledged.
INSTANTIATE_TEST_SUITE_P(
    DiaryHooks, ReminderEndingTest,
    ::testing::Values(
        ReminderEnding{"StretchPressed", ReminderKind::stretch,
                       [](TestWorld& w) {
                           w.press();
                           w.machine->stopDragging();
                       },
                       "ended stretch acknowledged"},
        ReminderEnding{"WaterPressed", ReminderKind::water,
                       [](TestWorld& w) {
                           w.press();
                           w.machine->stopDragging();
                       },
                       "ended water acknowledged"},
        ReminderEnding{"StretchSnoozed", ReminderKind::stretch, [](TestWorld& w) { w.machine->snoozeReminder(); },
                       "ended stretch snoozed"},
        ReminderEnding{"WaterSnoozed", ReminderKind::water, [](TestWorld& w) { w.machine->snoozeReminder(); },
                       "ended water snoozed"},
        ReminderEnding{"StretchSetAgain", ReminderKind::stretch,
                       [](TestWorld& w) { setInterval(w, ReminderKind::stretch, 2); }, "ended stretch changed"},
        ReminderEnding{"WaterTurnedOff", ReminderKind::water,
                       [](TestWorld& w) { setInterval(w, ReminderKind::water, 0); }, "ended water changed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ReminderEndingTest, PressesWhileNothingShowsEndNothing) {
    // The countdown is running, but 10 s of 100 bring no reminder, so there is none to end.
    setInterval(*this, GetParam().kind, 100);
    drain();
    machine->stretch().acknowledge();
    machine->water().acknowledge();
    machine->snoozeReminder();
    advance(10.0);
    // Looks at everything told, not only at moments(): acknowledging or snoozing with nothing
    // showing is no activity either.
    EXPECT_TRUE(diary.told.empty());
}

TEST_F(DiaryHooksTest, WaterHiddenByTheStretchReminderIsStillTheSameReminderWhenItComesBack) {
    machine->water().set(WaterInterval::custom(2));
    machine->stretch().set(StretchInterval::custom(5));
    drain();
    advance(3.0);
    ASSERT_EQ(state(), PetState::waterReminder());
    // Stretch, set to 5 s, shows on the sixth tick and takes over the state, its priority being 90
    // against 80 for water.
    advance(3.0);
    ASSERT_EQ(state(), PetState::stretchReminder());
    machine->stretch().acknowledge();
    advance(2.0);
    ASSERT_EQ(state(), PetState::waterReminder());
    machine->water().acknowledge();
    drain();
    // Being covered and coming back tell nothing: "shown water" stands once, and water ends only
    // with its own acknowledgement.
    EXPECT_EQ(diary.told,
              (Told{"shown water", "shown stretch", "ended stretch acknowledged", "ended water acknowledged"}));
}

TEST_F(DiaryHooksTest, PomodorosAreToldWhenTheyStartAndHowTheyEnd) {
    machine->startPomodoro();
    drain();
    // 1500 ticks bring the remaining time to 0 and one more completes the period.
    advance(1501.0);
    machine->stopPomodoro();  // none runs: nothing to tell
    drain();
    machine->startPomodoro();
    advance(10.0);
    machine->startPomodoro();  // starting again gives up the one that ran
    advance(10.0);
    machine->stopPomodoro();
    drain();
    EXPECT_EQ(diary.told, (Told{"pomodoro started", "pomodoro completed", "pomodoro started", "pomodoro stopped",
                                "pomodoro started", "pomodoro stopped"}));
}

// The lengths end in a half second so that the return falls between two ticks: last moved at 10 s
// and away for 300.5 s, the pointer moves again at 310.5 s and the tick at 311 s is the first to
// see it.
struct Absence {
    const char* name;
    Seconds length;    // from the pointer's last movement at 10 s to its next
    const char* told;  // empty: no spell
    // The stretch countdown 10 s after the return, as the pause leaves it with the choice on and off.
    std::int64_t stretchPaused;
    std::int64_t stretchNotPaused;
};

void PrintTo(const Absence& a, std::ostream* os) { *os << a.name; }

class AwaySpellTest : public DiaryHooksTest, public ::testing::WithParamInterface<std::tuple<Absence, bool>> {};

TEST_P(AwaySpellTest, AbsencesOfABreaksLengthAreToldWhetherOrNotRemindersPause) {
    const auto& [a, pause] = GetParam();
    machine->stretch().set(StretchInterval::custom(1000));
    machine->setPauseRemindersWhileAway(pause);
    advanceTo(10.0);
    moveThePointer();
    advanceTo(10.0 + a.length);
    // Drops the activity of the movement at 10 s, so only the return is compared.
    diary.told.clear();
    moveThePointer();
    advance(10.0);
    EXPECT_EQ(diary.told, (a.told[0] ? Told{"activity", a.told} : Told{"activity"}));
    // Away for 299.5 s, the pointer returns at 309.5 s and the check comes at 319.5 s. Without the
    // pause 319 ticks have counted, leaving 681; with it the first 129 and the 10 from 310 to 319
    // have, leaving 861. After 300.5 s the paused count starts again from 1000 at tick 311 and
    // loses 9 by tick 320, leaving 991.
    EXPECT_EQ(machine->timeUntilStretch.get(), pause ? a.stretchPaused : a.stretchNotPaused);
}

INSTANTIATE_TEST_SUITE_P(
    DiaryHooks, AwaySpellTest,
    // Away from the tick at 130 s: ticks 1 to 129 have counted; a break restarts the count at the
    // tick that sees the return.
    ::testing::Combine(::testing::Values(Absence{"OneMinute", 60.5, "", 920, 920},
                                         Absence{"JustUnderFiveMinutes", 299.5, "", 861, 681},
                                         Absence{"FiveMinutes", 300.5, "away 300.5 s until 310.5", 991, 680},
                                         Absence{"AnHour", 3600.5, "away 3600.5 s until 3610.5", 991, 0}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Paused" : "NotPaused");
    });

TEST_F(DiaryHooksTest, ALockWithSleepIsOneSpellFromTheLastMovementToTheUnlockWithTheSleepAdded) {
    advanceTo(50.5);
    moveThePointer();
    machine->setSessionAway(true);
    advance(10.0);
    // The test's clock stands still during the sleep, so its length is handed over separately: 10
    // s locked and 3600 s asleep make 3610.0 s, yet the spell ends at 60.5 s.
    machine->registerSleep(3600);
    machine->setSessionAway(false);
    EXPECT_EQ(diary.told, (Told{"activity", "activity", "away 3610.0 s until 60.5"}));
}

TEST_F(DiaryHooksTest, ABreakTakenWhileTheStretchReminderShowsEndsItOnlyWithThePauseOn) {
    machine->stretch().set(StretchInterval::custom(5));
    drain();
    advance(6.0);
    ASSERT_EQ(state(), PetState::stretchReminder());
    // The order matters: the round without the pause leaves the reminder showing, so the second
    // round still has one to end.
    for (const bool pause : {false, true}) {
        machine->setPauseRemindersWhileAway(pause);
        moveThePointer();
        diary.told.clear();
        machine->setSessionAway(true);
        advance(400.0);
        machine->setSessionAway(false);
        advance(1.0);
        // The first lock lasts from 6 s to 406 s. One more second passes before the second, from
        // 407 s to 807 s.
        const std::string spell = pause ? "away 400.0 s until 807.0" : "away 400.0 s until 406.0";
        EXPECT_EQ(diary.told, pause ? (Told{"activity", "ended stretch break", spell}) : (Told{"activity", spell}));
    }
}

}  // namespace
}  // namespace whiskora
