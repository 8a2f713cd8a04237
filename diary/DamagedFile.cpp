/*
 * Renames a history file and its SQLite companions to one free name in the same folder. The name
 * is settled first, against every ending, so that the moved files still match each other and
 * SQLite can pair them when the old history is opened. The renames then run one by one.
 */
#include "diary/DamagedFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "diary/HistoryFile.h"
#include "diary/LocalTime.h"

namespace whiskora {

namespace {

bool anyExists(const std::string& name) {
    return std::ranges::any_of(kHistoryFileEndings, [&name](const char* ending) {
        std::error_code ignored;
        // The link itself is looked at, so a dangling one also counts as taken; a rename would
        // replace it.
        return std::filesystem::exists(std::filesystem::symlink_status(name + ending, ignored));
    });
}

std::string freeNameBeside(const std::string& path, std::chrono::year_month_day day) {
    std::string date = dayText(day);
    std::erase(date, '-');
    const std::string name = path + ".broken-" + date;
    std::string candidate = name;
    for (int copy = 2; anyExists(candidate); ++copy) candidate = name + "-" + std::to_string(copy);
    return candidate;
}

}  // namespace

std::optional<std::string> setAsideDamagedFile(const std::string& path, std::chrono::year_month_day day,
                                               std::string& why) {
    const std::string aside = freeNameBeside(path, day);
    for (const char* ending : kHistoryFileEndings) {
        const std::string from = path + ending;
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) continue;
        // Sets or clears the error afresh, so nothing left by the check above is mistaken for a
        // failed move.
        std::filesystem::rename(from, aside + ending, error);
        if (error) {
            why = error.message();
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace whiskora
