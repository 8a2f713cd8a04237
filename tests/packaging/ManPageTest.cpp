#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "presentation/ContextMenuModel.h"

namespace whiskora {
namespace {

// The man page as `man whiskora` shows it, plain text, words not hyphenated, with every run of
// spaces and line breaks made one space.
std::string renderedManPage() {
    FILE* groff = popen("groff -man -Tutf8 -rHY=0 -P-cbou '" WHISKORA_MAN_PAGE "' 2>/dev/null", "r");
    if (!groff) return {};
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, groff)) > 0;) text.append(buffer, n);
    pclose(groff);
    std::istringstream words(text);
    std::string flowing;
    for (std::string word; words >> word;) flowing += word + " ";
    return flowing;
}

void collectLabels(const std::vector<MenuItem>& items, std::set<std::string>& labels) {
    for (const MenuItem& item : items) {
        if (!item.label.empty()) labels.insert(item.label);
        collectLabels(item.submenu, labels);
    }
}

// Every row the cat's menu can show, with each of its labels, is described in the man page.
TEST(ManPage, DescribesEveryRowOfTheCatsMenu) {
    const std::string page = renderedManPage();
    ASSERT_NE(page.find("NAME whiskora"), std::string::npos) << "the man page did not render: " << page;

    MenuModelState allOff;
    allOff.startAtLogin = false;
    MenuModelState allOn;
    allOn.baseShowPurrMessage = true;
    allOn.stretchReminderOn = true;
    allOn.waterReminderOn = true;
    allOn.pomodoroActive = true;
    allOn.reminderShowing = true;
    allOn.pauseRemindersWhileAway = true;
    allOn.quietInFullScreen = true;
    allOn.startAtLogin = true;
    allOn.keepHistory = true;
    std::set<std::string> labels;
    collectLabels(contextMenuItems(allOff), labels);
    collectLabels(contextMenuItems(allOn), labels);
    ASSERT_TRUE(labels.contains("Snooze 5 Minutes") && labels.contains("Start at Login") &&
                labels.contains("Statistics…")) << "not every row was shown";

    for (const std::string& label : labels) EXPECT_NE(page.find(label), std::string::npos) << "no \"" << label << "\"";
}

}  // namespace
}  // namespace whiskora
