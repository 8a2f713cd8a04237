#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace whiskora {

// The history file's layout this program writes and reads; older files are migrated to it.
inline constexpr int kHistoryVersion = 2;

// Days of history kept, and the most a report shows.
inline constexpr int kHistoryDays = 400;

// The bits of an hour's minutes that the file keeps.
inline constexpr std::uint64_t kHourMinuteBits = (std::uint64_t{1} << 60) - 1;

// How long a reader or writer waits for another program's write, which takes milliseconds.
inline constexpr std::chrono::milliseconds kHistoryBusyTimeout{5000};

// What SQLite keeps beside the file in WAL mode; they go wherever the file goes.
inline constexpr std::array<const char*, 3> kHistoryFileEndings{"", "-wal", "-shm"};

// Told, as one clear line, when the history cannot be written or read as it should.
using HistoryProblem = std::function<void(const std::string&)>;

// $XDG_DATA_HOME/whiskora/history.sqlite3, or ~/.local/share/whiskora/history.sqlite3 when that
// is unset, empty or not absolute, from the environment's values (null where unset). Nothing when
// neither gives a place.
std::optional<std::string> historyFilePath(const char* dataHome, const char* home);

}  // namespace whiskora
