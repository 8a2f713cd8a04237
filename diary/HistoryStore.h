#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "diary/DiaryRecords.h"
#include "diary/HistoryFile.h"
#include "diary/sqlite/SqliteDatabase.h"
#include "platform/WallClock.h"

namespace whiskora {

// The history file the diary writes to: opened (made, repaired, migrated, pruned) when the store is
// made and again whenever it had to let go of it. Another program of the same user may write the
// same file at the same time. What goes wrong is told to `onProblem` once, until a write works
// again; a write that fails returns false and leaves the file as it was.
class HistoryStore final : public DiarySink {
public:
    HistoryStore(std::string path, const WallClock& clock, HistoryProblem onProblem);

    bool write(const DiaryBatch& batch) override;
    // Deletes the file and what SQLite keeps beside it; the next write starts a new one.
    bool clear();

private:
    // Why the file cannot be used as it is; a damaged one is set aside.
    struct Failure {
        bool damaged = false;
        std::string message;
    };

    std::optional<Failure> writeOnce(const DiaryBatch& batch);
    std::optional<Failure> connect();
    std::optional<Failure> openFile();
    std::optional<Failure> quickCheck(SqliteDatabase& database) const;
    std::optional<Failure> prune(std::chrono::year_month_day today);
    std::optional<Failure> insert(const DiaryBatch& batch);
    std::optional<Failure> setAside();
    Failure failureOf(const SqliteError& error) const;
    void tellOnce(const std::string& message);

    std::string path_;
    const WallClock& clock_;
    HistoryProblem onProblem_;
    std::optional<SqliteDatabase> database_;
    // The day history was last pruned on; pruning waits for the next day.
    std::string prunedOn_;
    bool problemTold_ = false;
};

}  // namespace whiskora
