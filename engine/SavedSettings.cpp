#include "engine/SavedSettings.h"

#include <cstdint>

#include "engine/PurrMessageText.h"
#include "platform/SettingsText.h"

namespace whiskora {

namespace {

constexpr std::int64_t kDefaultWaterSeconds = 3600;
constexpr std::int64_t kDefaultStretchSeconds = 2700;

// A missing key gives the default; a stored 0, or anything that is not a number, means off.
template <class Interval>
Interval readInterval(const SettingsStore& store, const char* key, std::int64_t fallback) {
    if (!store.contains(key)) return Interval::custom(fallback);
    const std::int64_t seconds = store.readInteger(key);
    return seconds != 0 ? Interval::custom(seconds) : Interval::off();
}

}  // namespace

// A message edited into the file by hand is read by the prompt's own rule: the bubble never holds
// more than the prompt would have kept.
std::optional<SavedSettings::PurrMessage> SavedSettings::purrMessage() const {
    const std::optional<std::string> text = store_.readText(settings_keys::purrMessage);
    if (!text) return std::nullopt;
    return PurrMessage{purrMessageText(*text), store_.readBool(settings_keys::showPurrMessage)};
}

StretchInterval SavedSettings::stretchInterval() const {
    return readInterval<StretchInterval>(store_, settings_keys::stretchInterval, kDefaultStretchSeconds);
}

WaterInterval SavedSettings::waterInterval() const {
    return readInterval<WaterInterval>(store_, settings_keys::waterInterval, kDefaultWaterSeconds);
}

bool SavedSettings::pauseRemindersWhileAway() const { return store_.readBool(settings_keys::pauseRemindersWhileAway); }

bool SavedSettings::quietInFullScreen() const { return store_.readBool(settings_keys::quietInFullScreen); }

CatSize SavedSettings::catSize() const {
    const std::optional<std::string> name = store_.readText(settings_keys::catSize);
    return name ? catSizeNamed(*name).value_or(CatSize::normal) : CatSize::normal;
}

// Only a plain no ("false", or "0" as the stores read "1" as yes) turns the history off: a value
// mangled by hand keeps it, as the default does.
bool SavedSettings::keepHistory() const {
    const std::optional<std::string> text = store_.readText(settings_keys::keepHistory);
    return !text || (*text != settingTextFromBool(false) && *text != "0");
}

void SavedSettings::savePurrMessage(const std::string& text) { store_.writeText(settings_keys::purrMessage, text); }

void SavedSettings::saveShowPurrMessage(bool shown) { store_.writeBool(settings_keys::showPurrMessage, shown); }

// Off is saved as 0, the raw value it shares with custom(0); both read back as off.
void SavedSettings::saveInterval(StretchInterval interval) {
    store_.writeInteger(settings_keys::stretchInterval, interval.rawValue());
}

void SavedSettings::saveInterval(WaterInterval interval) {
    store_.writeInteger(settings_keys::waterInterval, interval.rawValue());
}

void SavedSettings::savePauseRemindersWhileAway(bool pause) {
    store_.writeBool(settings_keys::pauseRemindersWhileAway, pause);
}

void SavedSettings::saveQuietInFullScreen(bool quiet) { store_.writeBool(settings_keys::quietInFullScreen, quiet); }

void SavedSettings::saveCatSize(CatSize size) { store_.writeText(settings_keys::catSize, std::string(catSizeName(size))); }

void SavedSettings::saveKeepHistory(bool keep) { store_.writeBool(settings_keys::keepHistory, keep); }

}  // namespace whiskora
