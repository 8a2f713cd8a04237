/*
 * Checks how a display name becomes a lock file's name. A trailing screen number is dropped, so
 * programs on ":0" and ":0.1" meet at one lock, and characters such as colons and dots turn into a
 * percent sign with two hex digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "integration/InstanceLockName.h"

namespace whiskora {
namespace {

TEST(InstanceLockNameTest, OneNamePerDisplayWhateverTheScreen) {
    EXPECT_EQ(instanceLockName(":0"), "whiskora-%3A0.lock");
    EXPECT_EQ(instanceLockName(":0.0"), instanceLockName(":0"));
    EXPECT_EQ(instanceLockName(":0.1"), instanceLockName(":0"));
    EXPECT_NE(instanceLockName(":1"), instanceLockName(":0"));
    EXPECT_NE(instanceLockName(":10"), instanceLockName(":1"));
    EXPECT_EQ(instanceLockName("host.example:2.0"), "whiskora-host%2Eexample%3A2.lock");
    // A dot that is not a screen number stays part of the name.
    EXPECT_NE(instanceLockName(":0.x"), instanceLockName(":0"));
}

TEST(InstanceLockNameTest, NoDisplayNameReachesOutsideTheFolder) {
    for (const std::string display : {"../../etc/passwd", "/tmp/.X11-unix/X0", "..", ".", "a\nb", "\xC3\xA9:0", ""}) {
        const std::string name = instanceLockName(display);
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        // Looks for two dots, not one, because the ".lock" ending has a dot of its own.
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_%."),
                  std::string::npos)
            << name;
    }
    // Different displays must not share a lock. If a percent sign went through as it is, "a%2Fb"
    // would collide with the escaped form of "a/b".
    EXPECT_NE(instanceLockName("a/b"), instanceLockName("a_b"));
    EXPECT_NE(instanceLockName("a%2Fb"), instanceLockName("a/b"));
}

}  // namespace
}  // namespace whiskora
