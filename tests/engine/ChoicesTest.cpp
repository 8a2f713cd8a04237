/*
 * Checks how the user's saved choices are read from the settings store and written back. The
 * parameterized test puts raw text in the store, starts the machine and compares what it
 * publishes. The other tests save through the machine or through SavedSettings, then look at both
 * the stored text and the value read again.
 */
#include <optional>
#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "engine/SavedSettings.h"
#include "platform/testing/MemorySettingsStore.h"

namespace whiskora {
namespace {

// One row: the raw text under each key, where nullopt leaves the key unwritten, and the values the
// machine must then publish.
struct Stored {
    const char* name;
    std::optional<std::string> pause;
    std::optional<std::string> quiet;
    std::optional<std::string> size;
    bool pauseRead;
    bool quietRead;
    CatSize sizeRead;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
// bytes.
void PrintTo(const Stored& s, std::ostream* os) { *os << s.name; }

class ChoicesTest : public EngineTest, public ::testing::WithParamInterface<Stored> {};

// The store is filled before start(), because the machine takes its choices from there as it
// starts.
TEST_P(ChoicesTest, ReadsWhatIsStoredAndTheDefaultForWhatIsMissingOrWrong) {
    const Stored& s = GetParam();
    if (s.pause) store.writeText("pauseRemindersWhileAway", *s.pause);
    if (s.quiet) store.writeText("quietInFullScreen", *s.quiet);
    if (s.size) store.writeText("catSize", *s.size);
    start();
    EXPECT_EQ(machine->pauseRemindersWhileAway.get(), s.pauseRead);
    EXPECT_EQ(machine->quietInFullScreen.get(), s.quietRead);
    EXPECT_EQ(machine->catSize.get(), s.sizeRead);
}

// "1" counts as true and unknown text as false. Sizes must match exactly, capitals included, or
// the cat is normal. The names become part of the test names, so they must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Choices, ChoicesTest,
    ::testing::Values(Stored{"Missing", std::nullopt, std::nullopt, std::nullopt, false, false, CatSize::normal},
                      Stored{"OnAndSmall", "true", "true", "small", true, true, CatSize::small},
                      Stored{"OneAndLarge", "false", "1", "large", false, true, CatSize::large},
                      Stored{"WrongFlagsAndHuge", "yes please", "", "huge", false, false, CatSize::huge},
                      Stored{"SizeInCapitals", "true", "false", "Huge", true, false, CatSize::normal},
                      Stored{"SizeAsNumber", "true", "false", "7", true, false, CatSize::normal}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChoicesSaved, EachChoiceIsSavedAndReadBack) {
    TestWorld world;
    world.machine->setPauseRemindersWhileAway(true);
    world.machine->setQuietInFullScreen(true);
    // All three values differ from the defaults, so a choice that was not saved cannot pass by
    // falling back.
    world.machine->setCatSize(CatSize::huge);
    EXPECT_EQ(world.store.values().at("pauseRemindersWhileAway"), "true");
    EXPECT_EQ(world.store.values().at("quietInFullScreen"), "true");
    EXPECT_EQ(world.store.values().at("catSize"), "huge");
    // The new machine shares only the store with the old one, so what it reports must have come
    // from the saved text.
    world.machine.reset();
    world.start();
    EXPECT_TRUE(world.machine->pauseRemindersWhileAway.get());
    EXPECT_TRUE(world.machine->quietInFullScreen.get());
    EXPECT_EQ(world.machine->catSize.get(), CatSize::huge);
}

// The history is kept unless the file plainly says no: missing or mangled, it stays on.
TEST(ChoicesSaved, KeepHistoryIsOnUnlessPlainlyOff) {
    const struct {
        std::optional<std::string> stored;
        bool kept;
    } cases[] = {
        {std::nullopt, true}, {"true", true}, {"1", true},      {"false", false},
        {"0", false},         {"", true},     {"False", true},  {"no thanks", true},
    };
    for (const auto& c : cases) {
        // A fresh store for each case, so that the missing one does not find the text of the case
        // before.
        MemorySettingsStore store;
        if (c.stored) store.writeText("keepHistory", *c.stored);
        EXPECT_EQ(SavedSettings(store).keepHistory(), c.kept) << c.stored.value_or("(missing)");
    }
    MemorySettingsStore store;
    SavedSettings settings(store);
    settings.saveKeepHistory(false);
    EXPECT_EQ(store.values().at("keepHistory"), "false");
    EXPECT_FALSE(settings.keepHistory());
    settings.saveKeepHistory(true);
    EXPECT_TRUE(settings.keepHistory());
}

}  // namespace
}  // namespace whiskora
