#pragma once

#include <chrono>
#include <string>

#include "diary/HistoryFile.h"
#include "diary/HistoryReport.h"

namespace whiskora {

// The report of the `days` days up to `today` (1 to kHistoryDays), read from the history file at
// `path` without writing to it, while another program may be writing it. No file gives a report of
// zeros; so does a file that cannot be read, after telling `onProblem` why.
HistoryReport readReport(const std::string& path, std::chrono::year_month_day today, int days,
                         const HistoryProblem& onProblem);

}  // namespace whiskora
