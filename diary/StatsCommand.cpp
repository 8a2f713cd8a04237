/*
 * Parses the words of the statistics command, reads the report and prints it in the chosen format.
 * Parsing finishes before the history is touched, so wrong words cost no file access. Problems go
 * to `err` and set the exit status; `out` receives only a finished report.
 */
#include "diary/StatsCommand.h"

#include <algorithm>
#include <string_view>

#include "diary/HistoryFile.h"
#include "diary/HistoryReader.h"
#include "diary/StatsOutput.h"
#include "platform/SettingsText.h"

namespace whiskora {

namespace {

constexpr int kUsageStatus = 2;
constexpr int kUnreadableStatus = 1;
constexpr std::string_view kDaysIs = "--days=";

std::optional<int> dayCount(const std::string& text) {
    const auto number = parseStrictInteger(text);
    // The range is checked on the parsed number before the cast, so a huge value is refused rather
    // than cut down to an int.
    if (!number || *number < 1 || *number > kHistoryDays) return std::nullopt;
    return static_cast<int>(*number);
}

}  // namespace

bool asksForStats(const std::vector<std::string>& words) { return std::ranges::find(words, "--stats") != words.end(); }

std::optional<StatsRequest> parseStatsArguments(const std::vector<std::string>& words, std::string& why) {
    StatsRequest request;
    bool json = false;
    bool csv = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--stats") continue;
        if (word == "--json" || word == "--csv") {
            (word == "--json" ? json : csv) = true;
        } else if (word == "--days" || word.starts_with(kDaysIs)) {
            // Both "--days 30" and "--days=30" are taken. When the option is repeated, the last
            // value wins.
            const bool valueInWord = word != "--days";
            if (!valueInWord && i + 1 == words.size()) {
                why = "--days needs a number of days.";
                return std::nullopt;
            }
            // The separate form consumes the next word whatever it is, and the increment keeps the
            // loop from reading that word again as an option.
            const std::string value = valueInWord ? word.substr(kDaysIs.size()) : words[++i];
            const auto days = dayCount(value);
            if (!days) {
                why =
                    "--days takes a whole number from 1 to " + std::to_string(kHistoryDays) + ", not '" + value + "'.";
                return std::nullopt;
            }
            request.days = *days;
        } else {
            why = "Unexpected argument '" + word + "'.";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two words does not matter; repeating one of them
    // is harmless.
    if (json && csv) {
        why = "--json and --csv cannot go together.";
        return std::nullopt;
    }
    request.format = json ? StatsFormat::json : csv ? StatsFormat::csv : StatsFormat::text;
    return request;
}

int runStatsCommand(const std::vector<std::string>& words, const std::optional<std::string>& path,
                    std::chrono::year_month_day today, std::ostream& out, std::ostream& err) {
    std::string why;
    const auto request = parseStatsArguments(words, why);
    if (!request) {
        err << "whiskora: " << why << "\n" << kStatsUsage << "\n";
        return kUsageStatus;
    }
    bool unreadable = false;
    // The callback is the only sign of a failed read, because the report then comes back as zeros,
    // just as it does when there is no file.
    const HistoryReport report =
        readReport(path.value_or(""), today, request->days, [&err, &unreadable](const std::string& problem) {
            err << "whiskora: " << problem << "\n";
            unreadable = true;
        });
    // Leaves before printing, so a script does not take those zeros for real counts. A missing
    // file does print zeros, with status 0.
    if (unreadable) return kUnreadableStatus;
    switch (request->format) {
        case StatsFormat::text: out << statsText(report); break;
        case StatsFormat::json: out << statsJson(report); break;
        case StatsFormat::csv: out << dailyCsv(report.days); break;
    }
    return 0;
}

}  // namespace whiskora
