/*
 * Checks when input from a system-wide source reaches the pet, and how many wake-ups that costs,
 * on a virtual clock stepped by hundredths of a second. run() queues scripted events in
 * ScriptedSource; they are read either by a wake-up, through PacedDesktop::wakeIfReadable(), or by
 * the tracker's keyboard poll, through keyDownCount(). Movement and left releases go from
 * PointerReporter through PacedDesktop's monitors to the tracker, which calls TimedPetInput. The
 * two tests differ in whether the source keeps its events while unread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "input/GlobalEventTracker.h"
#include "input/PointerReporter.h"
#include "input/SourceReading.h"

namespace whiskora {
namespace {

// A system-wide source whose events arrive when the test says and wait, unread, until it is read.
class ScriptedSource final : public GlobalInputSource {
public:
    enum class Event { key, move, press, leftRelease };

    explicit ScriptedSource(bool keepsEvents) : keepsEvents_(keepsEvents) {}

    std::deque<Event> waiting;

    // There is no real descriptor to watch: PacedDesktop::wakeIfReadable() does the waking
    // instead.
    int watchFd() const override { return -1; }
    std::uint32_t keyDownCount() const override { return keys_; }
    bool keepsEventsWhileUnread() const override { return keepsEvents_; }
    void setHandlers(PointerHandlers handlers) override { pointer_.setHandlers(std::move(handlers)); }
    void pacePointer(std::function<bool()> mayWait) override { pointer_.pace(std::move(mayWait)); }
    bool processPendingEvents() override {
        if (waiting.empty()) return false;
        // The queue is swapped for an empty one before the first handler runs, so an event added
        // meanwhile would wait for the next read and could not upset the iteration.
        for (const Event event : std::exchange(waiting, {})) {
            switch (event) {
                case Event::key: ++keys_; break;
                case Event::move: pointer_.moved(); break;
                case Event::press: pointer_.pressed({0, 1}); break;
                case Event::leftRelease: pointer_.released({0, 1}, true); break;
            }
        }
        // Called once after the whole batch, so moves read together make one report: those at 5, 7
        // and 9, read by the poll at 10, give a single 10:look.
        pointer_.endOfRun();
        return true;
    }
    void polled() override { pointer_.polled(); }

private:
    const bool keepsEvents_;
    std::uint32_t keys_ = 0;
    PointerReporter pointer_;
};

// The desktop's glue as the shell has it: the keyboard poll reads the source first, and the
// pointer is on the cat or away from it as at the last movement reported.
class PacedDesktop final : public InputPlatform {
public:
    // The last two arguments of the reading let it switch the watching on and off, and ask whether
    // movement may wait, which is so only while the pointer is off the cat.
    PacedDesktop(ScriptedSource& source, MainLoop& loop)
        : source_(source),
          reading_(source, loop, [this](bool watching) { watching_ = watching; }, [this] { return !onCat_; }) {
        source.setHandlers({[this] { pointerMoved(); }, [this] { notify(MonitorKind::globalLeftMouseUp); }});
    }

    Point pointer{100, 100};
    const Rect panel{500, 500, 120, 160};
    int wakes = 0;

    // What a watched descriptor does when something has arrived.
    void wakeIfReadable() {
        // While the watching is off, events stay queued without a wake-up until the keyboard poll
        // reads them; this keeps wakes at 1 for the five keys of the first case.
        if (!watching_ || source_.waiting.empty()) return;
        ++wakes;
        reading_.readable();
    }

    AccessPermission requestAccessPermission() override { return {true, {}}; }
    std::optional<MonitorToken> addMonitor(MonitorKind kind, MonitorHandler handler) override {
        monitors_.emplace(nextToken_, std::pair{kind, std::move(handler)});
        return nextToken_++;
    }
    void removeMonitor(MonitorToken token) override { monitors_.erase(token); }
    std::uint32_t keyDownCount() override {
        // The source is read before the count is taken, or keys still waiting would be counted a
        // poll late. It also puts movement ahead of keys: a move at 13 and a key at 14 come out as
        // 20:look, then 20:key.
        reading_.polled();
        return source_.keyDownCount();
    }
    Point pointerLocation() override { return pointer; }
    std::optional<Rect> panelFrame() override { return panel; }
    void printLine(std::string_view) override {}

private:
    void pointerMoved() {
        // Follows the last report, not the pointer itself, which run() may have moved already. In
        // 3:cat 4:away the cat still counts as touched when the move at 4 is read, so that move
        // goes out at once.
        onCat_ = GlobalEventTracker::isOnCat(pointer, panel);
        notify(MonitorKind::globalPointerMoved);
    }
    void notify(MonitorKind kind) {
        // The map is walked in place, so a handler must not remove its own monitor from here.
        for (const auto& [token, monitor] : monitors_) {
            if (monitor.first == kind) monitor.second();
        }
    }

    ScriptedSource& source_;
    SourceReading reading_;
    bool watching_ = true;
    bool onCat_ = false;
    std::map<MonitorToken, std::pair<MonitorKind, MonitorHandler>> monitors_;
    MonitorToken nextToken_ = 1;
};

// Writes down when (in hundredths of a second) the tracker calls the pet: "12:key", "12:look",
// "12:pet", "12:drop" (the end of a drag).
class TimedPetInput final : public PetInput {
public:
    explicit TimedPetInput(const VirtualLoop& loop) : loop_(loop), start_(loop.now()) {}
    std::vector<std::string> calls;

    void registerKeystroke() override { note("key"); }
    void stopDragging() override { note("drop"); }
    void registerPetting(double) override { note("pet"); }
    void stopPetting() override {}
    void updateDirection(Direction) override { note("look"); }

private:
    void note(const char* what) {
        // Rounding to the nearest hundredth absorbs the error of adding 0.01 many times;
        // truncation could turn 10 into 9.
        calls.push_back(std::to_string(std::lround(secondsBetween(start_, loop_.now()) * 100)) + ":" + what);
    }
    const VirtualLoop& loop_;
    const Instant start_;
};

struct PacedRun {
    std::vector<std::string> calls;
    int wakes = 0;
};

// A script of "T:event" (T in hundredths of a second from the start, the keyboard poll at every
// tenth): "key", "away" (the pointer moves to a new place away from the cat), "cat" (it moves on
// the cat), "press", "release" (of the left button). Events arrive after a poll due at the same
// moment; the run goes on for half a second after the last one.
PacedRun run(const char* script, bool keepsEvents) {
    TestWorld world;
    ScriptedSource source(keepsEvents);
    PacedDesktop desktop(source, world.loop);
    auto pet = std::make_shared<TimedPetInput>(world.loop);
    auto tracker = GlobalEventTracker::create(pet, desktop, world.loop);
    tracker->startTracking();

    std::istringstream in(script);
    int now = 0;
    int step = 0;
    for (std::string entry; in >> entry;) {
        const auto colon = entry.find(':');
        const int at = std::stoi(entry.substr(0, colon));
        for (; now < at; ++now) {
            world.advance(0.01);
            desktop.wakeIfReadable();
        }
        const std::string event = entry.substr(colon + 1);
        ++step;
        if (event == "key") source.waiting.push_back(ScriptedSource::Event::key);
        if (event == "away" || event == "cat") {
            // Away positions are all different because step only grows. On the cat, x stays within
            // 560 to 562, at most 2 from the centre (560, 580), and differs between neighbouring
            // steps, so there is a stroke to measure. The pointer moves at once even if its event
            // waits, so a late report sees the newest place.
            desktop.pointer = event == "away" ? Point{100.0 + step, 100} : Point{560.0 + step % 3, 580};
            source.waiting.push_back(ScriptedSource::Event::move);
        }
        if (event == "press") source.waiting.push_back(ScriptedSource::Event::press);
        if (event == "release") source.waiting.push_back(ScriptedSource::Event::leftRelease);
        desktop.wakeIfReadable();
    }
    // These 50 steps take in five polls, enough for waiting events to be reported and for a
    // surplus call or wake-up to show.
    for (int end = now + 50; now < end; ++now) {
        world.advance(0.01);
        desktop.wakeIfReadable();
    }
    return {pet->calls, desktop.wakes};
}

struct PacingCase {
    const char* name;
    const char* script;
    std::vector<std::string> calls;
    int wakes;
};

using Calls = std::vector<std::string>;

// One poll with nothing left to read does not end a busy spell: in the third case the key at 3 has
// been read before the poll at 10, yet the key at 14 causes no wake-up. With 42 hundredths between
// keys, as in the second case, the next one does. In the last case the poll at 10 reads the move
// at 4, the press, the drag and the release in one go, hence 10:look, then 10:drop.
TEST(SourceKeptUnread, IsReadAtThePollsWhileEventsComeAndWakesForTheFirstAfterQuiet) {
    const PacingCase cases[] = {
        {"keys after the first wait for the poll, which counts them with no wake-up between",
         "3:key 5:key 8:key 12:key 16:key", Calls{"10:key", "10:key", "10:key", "20:key", "20:key"}, 1},
        {"a quiet spell watches the source again: the next key wakes it", "3:key 45:key",
         Calls{"10:key", "50:key"}, 2},
        {"keys a little more than a poll apart wake it for the first alone", "3:key 14:key 25:key 36:key",
         Calls{"10:key", "20:key", "30:key", "40:key"}, 1},
        {"the first move after quiet is reported at once, the others at the polls, the last one always",
         "3:away 5:away 7:away 9:away 11:away 13:away 15:away 17:away 19:away 21:away 23:away 25:away",
         Calls{"3:look", "10:look", "20:look", "30:look"}, 1},
        {"moves with keys cost the first wake-up alone", "3:away 4:key 13:away 14:key 23:away",
         Calls{"3:look", "10:key", "20:look", "20:key", "30:look"}, 1},
        {"on the cat every move is reported at once, from a wake-up of its own", "3:cat 4:cat 5:cat 6:cat",
         Calls{"3:look", "4:pet", "4:look", "5:pet", "5:look", "6:pet", "6:look"}, 4},
        {"away again, the move onto the spot is reported at once and the watching stops", "3:cat 4:away 5:away",
         Calls{"3:look", "4:look", "10:look"}, 2},
        {"a press reports the move before it; motion while held is a drag; the release comes at the poll",
         "3:away 4:away 5:press 6:away 7:away 8:release 14:away",
         Calls{"3:look", "10:look", "10:drop", "20:look"}, 1},
    };
    for (const auto& c : cases) {
        const PacedRun result = run(c.script, true);
        EXPECT_EQ(result.calls, c.calls) << c.name;
        EXPECT_EQ(result.wakes, c.wakes) << c.name;
    }
}

// Here reading and reporting part ways: in the second case five moves cost five wake-ups, but
// those at 5 and 7 are held back until the poll at 10 and come out as one look. In the third, the
// poll at 20 has nothing to report, so the move at 25 goes out at once and the one at 27 waits for
// 30.
TEST(SourceReadAtOnce, IsReadPerEventWhileItsMovesArePacedToThePollsAlike) {
    const PacingCase cases[] = {
        {"every key wakes, and is counted at the poll", "3:key 5:key 12:key", Calls{"10:key", "10:key", "20:key"},
         3},
        {"the first move at once, the rest at the polls, the last one always", "3:away 5:away 7:away 13:away 15:away",
         Calls{"3:look", "10:look", "20:look"}, 5},
        {"a poll with nothing to report ends the spell: the next move is reported at once",
         "3:away 5:away 25:away 27:away", Calls{"3:look", "10:look", "25:look", "30:look"}, 4},
        {"on the cat every move at once", "3:cat 4:cat", Calls{"3:look", "4:pet", "4:look"}, 2},
    };
    for (const auto& c : cases) {
        const PacedRun result = run(c.script, false);
        EXPECT_EQ(result.calls, c.calls) << c.name;
        EXPECT_EQ(result.wakes, c.wakes) << c.name;
    }
}

}  // namespace
}  // namespace whiskora
