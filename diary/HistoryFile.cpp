/*
 * Works out where the history file belongs from the two given values alone, without touching the
 * disk.
 */
#include "diary/HistoryFile.h"

#include <filesystem>

namespace whiskora {

namespace {

// An empty string fails too, as its first character is the terminator.
bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::optional<std::string> historyFilePath(const char* dataHome, const char* home) {
    std::filesystem::path folder;
    if (isAbsolute(dataHome)) {
        folder = dataHome;
    } else if (isAbsolute(home)) {
        folder = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return (folder / "whiskora" / "history.sqlite3").lexically_normal().string();
}

}  // namespace whiskora
