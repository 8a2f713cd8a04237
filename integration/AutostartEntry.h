#pragma once

#include <string>
#include <string_view>

namespace whiskora {

// The XDG autostart entry that starts the program at login, running the executable at that path.
std::string autostartEntryText(std::string_view executable);

// A path as one argument of a desktop entry's Exec key: quoted and escaped where the path has
// characters that would otherwise split it, expand it or read as a field code.
std::string execArgument(std::string_view path);

// Whether the entry's [Desktop Entry] group says Hidden=true: how desktops turn an autostart entry
// off without deleting it.
bool isHiddenEntry(std::string_view text);

}  // namespace whiskora
