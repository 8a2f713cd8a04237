/*
 * Writes batches of hour counts and events to one SQLite file and recovers when that file fails.
 * Each write first connects, which opens the file if no connection is held and prunes old days
 * once per local day, then inserts the batch in one transaction. writeOnce() and the steps under
 * it return a Failure rather than report it, and write() decides what follows: a damaged file is
 * set aside and the batch tried once more on a new one, while a failure that remains closes the
 * connection.
 */
#include "diary/HistoryStore.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "diary/DamagedFile.h"
#include "diary/HistorySchema.h"
#include "diary/LocalTime.h"
#include "diary/sqlite/SqliteTransaction.h"

namespace whiskora {

namespace {

// Counts add to what the file holds, so a batch must carry only what is new since the last
// successful write. With 120 keys and minute bits 0011 held, 30 keys and bits 0110 give 150 keys
// and bits 0111: three active minutes, the shared one counted once.
constexpr const char* kUpsertHour = R"(
    INSERT INTO hours(day, hour, keys, minutes) VALUES(?1, ?2, ?3, ?4)
    ON CONFLICT(day, hour) DO UPDATE SET keys = keys + excluded.keys, minutes = minutes | excluded.minutes)";

// The whole row is replaced, so an event can be written while it is going on and again under the
// same id once it has ended. Writing it twice unchanged has no effect.
constexpr const char* kUpsertEvent = R"(
    INSERT INTO events(id, day, kind, start, "end", outcome, seconds) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)
    ON CONFLICT(id) DO UPDATE SET day = excluded.day, kind = excluded.kind, start = excluded.start,
        "end" = excluded."end", outcome = excluded.outcome, seconds = excluded.seconds)";

// What the recorder does while the file cannot be written.
constexpr const char* kKeptMeanwhile = "; the day's history is kept until it can be written.";

// These two codes mean the contents themselves are bad and lead to the file being moved aside;
// others, such as a busy file or a full disk, leave it in place.
bool isDamage(const SqliteError& error) {
    return error.primaryCode() == SQLITE_CORRUPT || error.primaryCode() == SQLITE_NOTADB;
}

}  // namespace

HistoryStore::HistoryStore(std::string path, const WallClock& clock, HistoryProblem onProblem)
    : path_(std::move(path)), clock_(clock), onProblem_(std::move(onProblem)) {
    // An empty batch opens, migrates and prunes the file but inserts nothing. `onProblem` can
    // therefore be called before the constructor returns.
    write(DiaryBatch{});
}

bool HistoryStore::write(const DiaryBatch& batch) {
    std::optional<Failure> failure = writeOnce(batch);
    // One repair at most per write: if the new file fails too, even as damaged, the write gives
    // up.
    if (failure && failure->damaged) {
        failure = setAside();
        if (!failure) failure = writeOnce(batch);
    }
    if (failure) {
        // Let go of the file: the next write opens it afresh, as the problem may be gone by then.
        database_.reset();
        tellOnce(failure->message);
        return false;
    }
    problemTold_ = false;
    return true;
}

bool HistoryStore::clear() {
    database_.reset();
    prunedOn_.clear();
    for (const char* ending : kHistoryFileEndings) {
        std::error_code error;
        std::filesystem::remove(path_ + ending, error);
        // Removing a file that is not there is no error, so clearing an absent history succeeds.
        // The first real failure stops the loop and may leave the remaining files behind.
        if (error) {
            onProblem_("Could not clear the history: cannot delete " + path_ + ending + " (" + error.message() + ").");
            return false;
        }
    }
    return true;
}

std::optional<HistoryStore::Failure> HistoryStore::writeOnce(const DiaryBatch& batch) {
    if (auto failure = connect()) return failure;
    return insert(batch);
}

std::optional<HistoryStore::Failure> HistoryStore::connect() {
    if (!database_) {
        if (auto failure = openFile()) return failure;
    }
    const auto today = localDate(clock_.now());
    // prunedOn_ is set only after a prune that worked, so a failed one is tried again at the next
    // write, while reopening the file on the same day does not repeat it.
    if (prunedOn_ == dayText(today)) return std::nullopt;
    if (auto failure = prune(today)) return failure;
    prunedOn_ = dayText(today);
    return std::nullopt;
}

std::optional<HistoryStore::Failure> HistoryStore::openFile() {
    std::error_code folderError;
    const auto folder = std::filesystem::path(path_).parent_path();
    // The day's typing is the user's own business: a folder made here is for the user alone.
    if (std::filesystem::create_directories(folder, folderError)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, folderError);
    }
    // Covers both calls above: making the folder and narrowing its permissions. A folder that
    // already existed sets no error and keeps the permissions it had.
    if (folderError) {
        return Failure{false, "Cannot make the folder of the history file " + path_ + " (" + folderError.message() +
                                  ")" + kKeptMeanwhile};
    }
    SqliteDatabase database(path_, SqliteDatabase::Access::readWrite);
    if (!database.isOpen()) return failureOf(database.error());
    // Set before the first statement, so that a lock held by another program is waited for from
    // the start.
    database.setBusyTimeout(kHistoryBusyTimeout);
    if (database.isReadOnly()) {
        return Failure{false, "The history file " + path_ + " is read-only" + kKeptMeanwhile};
    }
    const auto version = database.integer("PRAGMA user_version");
    if (!version) return failureOf(database.error());
    // Checked before the journal mode and the migration, which both write to the file. As the
    // failure is not marked damaged, a newer file is not set aside either.
    if (*version < 0 || *version > kHistoryVersion) {
        return Failure{false,
                       "The history file " + path_ + " has layout " + std::to_string(*version) +
                           ", which only a newer Whiskora knows; it is left as it is and nothing is written to it."};
    }
    if (auto damage = quickCheck(database)) return damage;
    // SQLite cannot switch to WAL inside a transaction, so this comes before migrateHistory()
    // opens one. WAL lets others read while this program writes.
    if (!database.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL") || !migrateHistory(database)) {
        return failureOf(database.error());
    }
    // Kept only once each step has passed, so a held connection is always to a migrated file; an
    // early return closes the local one.
    database_ = std::move(database);
    return std::nullopt;
}

// A damaged page found now, while the file is opened, rather than halfway through some later write.
std::optional<HistoryStore::Failure> HistoryStore::quickCheck(SqliteDatabase& database) const {
    SqliteStatement check = database.prepare("PRAGMA quick_check(1)");
    if (check.step() != SqliteStatement::Step::row) return failureOf(check.error());
    // quick_check reports damage as a row of text, not as an error code, so the Failure below is
    // marked damaged by hand.
    if (check.text(0) == "ok") return std::nullopt;
    return Failure{true, "The history file " + path_ + " is damaged (" + check.text(0) + ")."};
}

std::optional<HistoryStore::Failure> HistoryStore::prune(std::chrono::year_month_day today) {
    // The day exactly kHistoryDays back stays. If that were 30, a prune on 2024-03-31 would delete
    // days before 2024-03-01. Comparing as text works because zero-padded dates sort in calendar
    // order.
    const std::string oldestKept = dayText(daysBefore(today, kHistoryDays));
    SqliteTransaction transaction(*database_);
    if (!transaction.isOpen()) return failureOf(database_->error());
    for (const char* sql : {"DELETE FROM hours WHERE day < ?1", "DELETE FROM events WHERE day < ?1"}) {
        SqliteStatement statement = database_->prepare(sql);
        if (!statement.bind(1, oldestKept) || !statement.run()) return failureOf(statement.error());
    }
    if (!transaction.commit()) return failureOf(database_->error());
    return std::nullopt;
}

std::optional<HistoryStore::Failure> HistoryStore::insert(const DiaryBatch& batch) {
    if (batch.empty()) return std::nullopt;
    SqliteTransaction transaction(*database_);
    if (!transaction.isOpen()) return failureOf(database_->error());
    SqliteStatement hour = database_->prepare(kUpsertHour);
    for (const HourCounts& counts : batch.hours) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        hour.reset();
        const bool done = hour.bind(1, counts.day) && hour.bind(2, std::int64_t{counts.hour}) &&
                          hour.bind(3, counts.keys) &&
                          hour.bind(4, static_cast<std::int64_t>(counts.activeMinutes & kHourMinuteBits)) && hour.run();
        if (!done) return failureOf(hour.error());
    }
    SqliteStatement event = database_->prepare(kUpsertEvent);
    for (const DiaryEvent& each : batch.events) {
        event.reset();
        const bool done = event.bind(1, each.id) && event.bind(2, each.day) && event.bind(3, nameOf(each.kind)) &&
                          event.bind(4, each.start) && event.bind(5, each.end) && event.bind(6, nameOf(each.outcome)) &&
                          event.bind(7, each.seconds) && event.run();
        if (!done) return failureOf(event.error());
    }
    if (!transaction.commit()) return failureOf(database_->error());
    return std::nullopt;
}

std::optional<HistoryStore::Failure> HistoryStore::setAside() {
    // The connection must be closed before its file is moved, and the new file has not been pruned
    // yet.
    database_.reset();
    prunedOn_.clear();
    std::string why;
    const auto aside = setAsideDamagedFile(path_, localDate(clock_.now()), why);
    if (!aside) {
        return Failure{false, "The history file " + path_ + " is damaged and cannot be moved aside (" + why + ")" +
                                  kKeptMeanwhile};
    }
    onProblem_("The history file " + path_ + " was damaged; it is kept as " + *aside + " and a new one is started.");
    return std::nullopt;
}

HistoryStore::Failure HistoryStore::failureOf(const SqliteError& error) const {
    return Failure{isDamage(error),
                   "Cannot write the history file " + path_ + " (" + error.message + ")" + kKeptMeanwhile};
}

void HistoryStore::tellOnce(const std::string& message) {
    // A different problem is also kept quiet until a write succeeds and clears the flag.
    if (problemTold_) return;
    problemTold_ = true;
    onProblem_(message);
}

}  // namespace whiskora
