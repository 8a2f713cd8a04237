/*
 * Checks the text of an autostart entry in both directions: how a path is escaped for the Exec
 * line and which lines a new entry holds, then when the text of an existing entry counts as
 * hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "integration/AppIdentity.h"
#include "integration/AutostartEntry.h"

namespace whiskora {
namespace {

struct ExecCase {
    std::string path;
    std::string exec;
};

TEST(AutostartEntryTest, ExecArgumentQuotesOnlyWhatWouldSplitOrExpandThePath) {
    // Two layers of escaping meet here. Inside the quotes a dollar, backtick, double quote or
    // backslash gets a backslash, and the entry's own string escaping then doubles each backslash,
    // so one backslash in the path comes out as four. A percent sign is doubled because it starts
    // a field code, but does not call for quotes by itself. An empty path still has to give an
    // argument, hence the bare pair of quotes.
    const ExecCase cases[] = {
        {"/usr/bin/whiskora", "/usr/bin/whiskora"},
        {"/home/ann/caf\xC3\xA9/whiskora", "/home/ann/caf\xC3\xA9/whiskora"},
        {"/opt/my apps/whiskora", R"("/opt/my apps/whiskora")"},
        {"/opt/$HOME/whiskora", R"("/opt/\\$HOME/whiskora")"},
        {"/opt/say \"hi\"/whiskora", R"("/opt/say \\"hi\\"/whiskora")"},
        {"/opt/back\\slash/whiskora", R"("/opt/back\\\\slash/whiskora")"},
        {"/opt/`id`/whiskora", R"("/opt/\\`id\\`/whiskora")"},
        {"/opt/it's/whiskora", R"("/opt/it's/whiskora")"},
        {"/opt/100%/whiskora", "/opt/100%%/whiskora"},
        {"/opt/100% sure/whiskora", R"("/opt/100%% sure/whiskora")"},
        {"/opt/two\nlines/whiskora", R"("/opt/two\nlines/whiskora")"},
        {"", R"("")"},
    };
    for (const auto& [path, exec] : cases) EXPECT_EQ(execArgument(path), exec) << path;
}

TEST(AutostartEntryTest, EntryStartsTheExecutableWithoutATerminal) {
    const std::string text = autostartEntryText("/opt/my apps/whiskora");
    EXPECT_TRUE(text.starts_with("[Desktop Entry]\n")) << text;
    // Every line ends, the last too: tools that read a line at a time see it whole.
    EXPECT_TRUE(text.ends_with("\n")) << text;
    const std::string lines[] = {"Type=Application", "Name=Whiskora", R"(Exec="/opt/my apps/whiskora")",
                                 "Terminal=false", "Icon=" + std::string(appId)};
    for (const std::string& line : lines) {
        // The newlines on both sides make this match whole lines only, so a longer line that
        // merely contains the wanted text does not pass.
        EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << text;
    }
    EXPECT_FALSE(isHiddenEntry(text));
}

TEST(AutostartEntryTest, HiddenCountsOnlyAsTrueInTheDesktopEntryGroup) {
    // Spaces and a carriage return around key and value are ignored, while the value's case and
    // the whole key name count. A group lasts until the next header, so a Hidden key in an action
    // group says nothing about the entry.
    const std::pair<std::string, bool> cases[] = {
        {"[Desktop Entry]\nExec=whiskora\nHidden=true\n", true},
        {"[Desktop Entry]\r\nHidden = true \r\n", true},
        {"[Desktop Entry]\nHidden=false\n", false},
        {"[Desktop Entry]\nHidden=True\n", false},
        {"[Desktop Entry]\n#Hidden=true\n", false},
        {"[Desktop Entry]\nX-Hidden=true\n", false},
        {"[Desktop Action quiet]\nHidden=true\n[Desktop Entry]\nExec=whiskora\n", false},
        {"[Desktop Entry]\nExec=whiskora\n[Desktop Action quiet]\nHidden=true", false},
        {"Hidden=true\n", false},
        {"", false},
    };
    for (const auto& [text, hidden] : cases) EXPECT_EQ(isHiddenEntry(text), hidden) << text;
}

}  // namespace
}  // namespace whiskora
