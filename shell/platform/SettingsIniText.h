#pragma once

#include <map>
#include <string>

namespace whiskora {

// The saved settings as the text of an INI file that Qt's INI reader reads back to the same texts:
// one [General] group, a line per key, values quoted and escaped only where the reader would
// otherwise split, trim or reinterpret them. Keys are plain names (letters, digits, "_", "-", ".").
std::string settingsIniText(const std::map<std::string, std::string>& values);

// Whether a key can stand in the file as it is.
bool isPlainSettingsKey(const std::string& key);

}  // namespace whiskora
