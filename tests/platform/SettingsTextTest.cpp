/*
 * Checks the strict reading of integers from text and how the in-memory store answers when a key
 * is absent or holds another kind of value.
 */
#include <gtest/gtest.h>

#include "platform/SettingsText.h"
#include "platform/testing/MemorySettingsStore.h"

namespace whiskora {
namespace {

TEST(SettingsText, StrictIntegers) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // An empty value means the text is refused. The whole text must be an optional single sign and
    // decimal digits, so leading zeros are fine but spaces are not. The last row is one above the
    // 64-bit maximum and is refused, not clamped.
    const Case cases[] = {
        {"45", 45},       {"+7", 7},        {"-5", -5},      {"007", 7},
        {"", {}},         {"+", {}},        {"-", {}},       {"+-5", {}},
        {"1.5", {}},      {" 3", {}},       {"3 ", {}},      {"abc", {}},
        {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseStrictInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(MemorySettingsStore, WrongKindsReadAsNothingFalseOrZero) {
    MemorySettingsStore store;
    EXPECT_FALSE(store.contains("k"));
    EXPECT_EQ(store.readText("k"), std::nullopt);
    EXPECT_FALSE(store.readBool("k"));
    EXPECT_EQ(store.readInteger("k"), 0);

    store.writeText("k", "hello");
    EXPECT_TRUE(store.contains("k"));
    EXPECT_EQ(store.readInteger("k"), 0);
    EXPECT_FALSE(store.readBool("k"));

    store.writeInteger("n", -90);
    EXPECT_EQ(store.readInteger("n"), -90);
    // Numbers can be read as text, though "hello" above reads as the number 0.
    EXPECT_EQ(store.readText("n"), "-90");
    store.writeBool("b", true);
    EXPECT_TRUE(store.readBool("b"));
    store.writeText("empty", "");
    // Empty text is a stored value, different from an absent key.
    EXPECT_TRUE(store.contains("empty"));
    EXPECT_EQ(store.readText("empty"), "");
}

}  // namespace
}  // namespace whiskora
