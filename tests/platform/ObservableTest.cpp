/*
 * Checks observable properties from assignment to delivery. An assignment notifies the owner's
 * observers, stores the value, runs the owner's step and then feeds the streams; a stream may drop
 * repeats or move delivery to a later turn of a loop, and a subscription ends it. The later tests
 * cover lifetimes: streams and subscriptions that outlive their property, and subscriptions ended
 * while a delivery is running or queued.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Observable.h"
#include "platform/testing/VirtualLoop.h"

namespace whiskora {
namespace {

// Only the owner assigns its properties, through operations of its own.
struct Model : ObservableObject {
    // Takes the owner because an assignment also has to reach the observers registered on it with
    // onWillChange.
    Published<int, Model> count{*this, 0};
    Published<bool, Model> flag{*this, false};

    void setCount(int value, std::optional<Animation> animation = std::nullopt) { count.set(value, animation); }
    void addToCount(int amount) { count.modify([amount](int& value) { value += amount; }); }
    void setFlag(bool value) { flag.set(value); }
    void afterEachCount(Published<int, Model>::AfterAssignment step) { count.setAfterAssignment(std::move(step)); }
};

// Access is checked during substitution, so a call that is not accessible makes the concept false
// instead of stopping the build. This is what lets the assertion below test for it.
template <class Property>
concept AssignableFromOutside = requires(Property& property) { property.set(property.get()); };
template <class Property>
concept ModifiableFromOutside = requires(Property& property) { property.modify([](auto&) {}); };

static_assert(!AssignableFromOutside<Published<int, Model>> && !ModifiableFromOutside<Published<int, Model>>,
              "a published property is assigned by its owner only");

TEST(Published, EveryAssignmentNotifiesThenStoresThenRunsStepThenTellsSubscribers) {
    Model model;
    std::vector<std::string> log;
    auto willChange = model.onWillChange([&] { log.push_back("will change, value " + std::to_string(model.count.get())); });
    model.afterEachCount([&](const int& old) {
        log.push_back("after " + std::to_string(old) + "->" + std::to_string(model.count.get()));
    });
    auto sub = model.count.stream().sink([&](const Update<int>& u) { log.push_back("got " + std::to_string(u.value)); });

    model.setCount(0);  // an equal value still counts
    model.addToCount(2);
    // The first "got 0" is the current value, delivered on subscribing. Each assignment then adds
    // three entries: adding 2 announces the change while the value still reads 0, runs the step
    // with old 0 and new 2, and delivers 2 last.
    EXPECT_EQ(log, (std::vector<std::string>{"got 0", "will change, value 0", "after 0->0", "got 0",
                                             "will change, value 0", "after 0->2", "got 2"}));
}

TEST(Published, AnimationTravelsWithTheValue) {
    Model model;
    std::vector<std::optional<Animation>> seen;
    auto sub = model.count.stream().sink([&](const Update<int>& u) { seen.push_back(u.animation); });
    model.setCount(1, Animation{AnimationCurve::easeInOut, 0.3});
    model.setCount(2);
    // One entry comes from subscribing, which carries no animation, and two from the assignments.
    // The last shows that an animation belongs to its own assignment and is not kept for the next.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0].has_value());
    EXPECT_EQ(seen[1], (Animation{AnimationCurve::easeInOut, 0.3}));
    EXPECT_FALSE(seen[2].has_value());
}

TEST(Published, AStreamKeptLongerThanItsPropertyHasEnded) {
    VirtualLoop loop;
    auto model = std::make_unique<Model>();
    const Stream<int> kept = model->count.stream();
    const Stream<int> keptOnQueue = model->count.stream().receiveOn(loop);
    // The property goes before anyone subscribes, so both sinks below start on a stream whose
    // source is gone and must not get even a current value.
    model.reset();

    int received = 0;
    Subscription direct = kept.sink([&](const Update<int>&) { ++received; });
    Subscription queued = keptOnQueue.sink([&](const Update<int>&) { ++received; });
    loop.runUntilIdle();
    EXPECT_EQ(received, 0);
}

TEST(Stream, RemoveDuplicatesAndReceiveOnMainQueue) {
    VirtualLoop loop;
    Model model;
    std::vector<bool> seen;
    auto sub = model.flag.stream().removeDuplicates().receiveOn(loop).sink(
        [&](const Update<bool>& u) { seen.push_back(u.value); });
    EXPECT_TRUE(seen.empty()) << "the current value arrives on a later turn";
    model.setFlag(true);
    model.setFlag(true);
    model.setFlag(false);
    EXPECT_TRUE(seen.empty());
    loop.runUntilIdle();
    // The initial false, the first true and the last false remain; the second true is dropped as a
    // repeat. Values are fixed when queued: read at delivery, all would be false.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST(Subscription, EndsWithItsHolderAndMayEndDuringDelivery) {
    VirtualLoop loop;
    Model model;
    int received = 0;
    {
        SubscriptionSet set;
        set.push_back(model.count.stream().sink([&](const Update<int>&) { ++received; }));
        // Second delivery after the current value 0. The set then ends its subscription at the
        // closing brace, so the 2 assigned below is not counted.
        model.setCount(1);
    }
    model.setCount(2);
    EXPECT_EQ(received, 2);

    Subscription self;
    int selfReceived = 0;
    // The current value 2 arrives inside sink(), before self is assigned, so the callback waits
    // for 3 to cancel. Counted are 2 and 3; the 4 comes too late.
    self = model.count.stream().sink([&](const Update<int>& u) {
        ++selfReceived;
        if (u.value == 3) self.cancel();
    });
    model.setCount(3);
    model.setCount(4);
    EXPECT_EQ(selfReceived, 2);

    // A queued delivery whose subscription has ended is dropped.
    int late = 0;
    auto queued = model.count.stream().receiveOn(loop).sink([&](const Update<int>&) { ++late; });
    model.setCount(5);
    // The current 4 and the new 5 are both waiting in the loop at this point.
    queued.cancel();
    loop.runUntilIdle();
    EXPECT_EQ(late, 0);
}

TEST(Subscription, OutlivingThePropertyIsSafe) {
    Subscription sub;
    {
        Model model;
        sub = model.count.stream().sink([](const Update<int>&) {});
    }
    // Cancelling must not reach into the destroyed property. There is nothing to compare; the test
    // passes by getting through.
    sub.cancel();
}

}  // namespace
}  // namespace whiskora
