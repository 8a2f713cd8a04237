#pragma once

#include <chrono>
#include <string>

namespace whiskora {

// A history file of the 400 days one holds at most, every day a busy one (every hour with keys,
// every minute active, twenty events), written once in a temporary folder for every benchmark of
// the program that asks for it, and removed at its end.
class BusyHistory {
public:
    static constexpr int days = 400;

    static const BusyHistory& shared();

    const std::string& path() const { return path_; }
    std::chrono::year_month_day today() const { return today_; }

    BusyHistory(const BusyHistory&) = delete;
    BusyHistory& operator=(const BusyHistory&) = delete;

private:
    BusyHistory();
    ~BusyHistory();

    std::string folder_;
    std::string path_;
    std::chrono::year_month_day today_;
};

}  // namespace whiskora
