#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace whiskora {

// Moves a damaged history file, with what SQLite keeps beside it, out of the way so that a new one
// can start while the old one stays for whoever wants to look into it: to `<path>.broken-YYYYMMDD`
// (that day), or `...-2`, `...-3` where the name is taken. The new name, or nothing with `why` set
// when the file could not be moved.
std::optional<std::string> setAsideDamagedFile(const std::string& path, std::chrono::year_month_day day,
                                               std::string& why);

}  // namespace whiskora
