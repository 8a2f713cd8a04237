#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace whiskora {

// `whiskora --stats [--days N] [--json | --csv]`: the history printed for a terminal or a script,
// without a display and while the cat runs.

inline constexpr const char* kStatsUsage = "usage: whiskora --stats [--days N] [--json | --csv]";

enum class StatsFormat { text, json, csv };

struct StatsRequest {
    int days = 7;
    StatsFormat format = StatsFormat::text;

    bool operator==(const StatsRequest&) const = default;
};

// Whether the words after the program's name ask for the history.
bool asksForStats(const std::vector<std::string>& words);

// The request those words make, or nothing with `why` set when they make none.
std::optional<StatsRequest> parseStatsArguments(const std::vector<std::string>& words, std::string& why);

// Prints what the words ask for from the history file at `path` (none where no place is known):
// 0 when printed, 1 when the file cannot be read (left as it is), 2 for words it does not take.
int runStatsCommand(const std::vector<std::string>& words, const std::optional<std::string>& path,
                    std::chrono::year_month_day today, std::ostream& out, std::ostream& err);

}  // namespace whiskora
