#pragma once

#include <optional>
#include <string>

#include "engine/CatSize.h"
#include "engine/ReminderInterval.h"
#include "platform/SettingsStore.h"

namespace whiskora {

namespace settings_keys {
inline constexpr const char* purrMessage = "userPurrMessage";
inline constexpr const char* showPurrMessage = "userShowPurrMessage";
inline constexpr const char* waterInterval = "waterInterval";
inline constexpr const char* stretchInterval = "stretchInterval";
inline constexpr const char* pauseRemindersWhileAway = "pauseRemindersWhileAway";
inline constexpr const char* quietInFullScreen = "quietInFullScreen";
inline constexpr const char* catSize = "catSize";
inline constexpr const char* keepHistory = "keepHistory";
}  // namespace settings_keys

// What the cat keeps between runs, and the one place that reads and writes it: the user's purr
// message with whether it is shown, the two reminder intervals, whether the reminders pause while
// the user is away, whether the cat keeps quiet over a full-screen window, the cat's size, and
// whether it keeps a history of the day. A missing or unreadable value gives the default: off, off,
// Normal, and a history kept.
class SavedSettings {
public:
    struct PurrMessage {
        std::string text;
        bool shown;
    };

    // The store must outlive this object.
    explicit SavedSettings(SettingsStore& store) : store_(store) {}

    // Nothing when no message was ever saved; the shown flag means nothing without one.
    std::optional<PurrMessage> purrMessage() const;
    StretchInterval stretchInterval() const;
    WaterInterval waterInterval() const;
    bool pauseRemindersWhileAway() const;
    bool quietInFullScreen() const;
    CatSize catSize() const;
    bool keepHistory() const;

    void savePurrMessage(const std::string& text);
    void saveShowPurrMessage(bool shown);
    // Each interval under its own key.
    void saveInterval(StretchInterval interval);
    void saveInterval(WaterInterval interval);
    void savePauseRemindersWhileAway(bool pause);
    void saveQuietInFullScreen(bool quiet);
    void saveCatSize(CatSize size);
    void saveKeepHistory(bool keep);

private:
    SettingsStore& store_;
};

}  // namespace whiskora
