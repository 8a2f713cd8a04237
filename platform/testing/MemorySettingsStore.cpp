/*
 * Holds settings in a map from key to text. Typed reads parse what readText finds, and typed
 * writes pass through writeText, which alone changes the map and the write count.
 */
#include "platform/testing/MemorySettingsStore.h"

#include "platform/SettingsText.h"

namespace whiskora {

std::optional<std::string> MemorySettingsStore::readText(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

// Goes by the text, not by how it was written: an integer 1 reads as true, 2 as false.
bool MemorySettingsStore::readBool(const std::string& key) const {
    auto text = readText(key);
    return text && boolFromSettingText(*text);
}

std::int64_t MemorySettingsStore::readInteger(const std::string& key) const {
    auto text = readText(key);
    // A stored 0 looks the same as a missing or malformed value; contains tells a missing key
    // apart.
    return text ? parseStrictInteger(*text).value_or(0) : 0;
}

bool MemorySettingsStore::contains(const std::string& key) const {
    return values_.count(key) != 0;
}

void MemorySettingsStore::writeText(const std::string& key, const std::string& value) {
    values_[key] = value;
    // Counts calls, so writing an unchanged value counts too.
    ++writes_;
}

void MemorySettingsStore::writeBool(const std::string& key, bool value) {
    writeText(key, settingTextFromBool(value));
}

void MemorySettingsStore::writeInteger(const std::string& key, std::int64_t value) {
    writeText(key, std::to_string(value));
}

}  // namespace whiskora
