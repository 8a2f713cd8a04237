/*
 * Turns event kinds and outcomes into words and back. Both directions search the same table, one
 * for each enum, so a word got from a value leads back to that value.
 */
#include "diary/DiaryRecords.h"

#include <array>
#include <utility>

namespace whiskora {

namespace {

// The history reader matches the file's rows against these words; rows holding a word no longer
// listed would be passed over.
constexpr std::array<std::pair<DiaryEventKind, const char*>, 4> kKindNames{{
    {DiaryEventKind::stretch, "stretch"},
    {DiaryEventKind::water, "water"},
    {DiaryEventKind::pomodoro, "pomodoro"},
    {DiaryEventKind::away, "away"},
}};

// The size must equal the number of entries: one too many would leave a null name for valueIn to
// compare.
constexpr std::array<std::pair<DiaryOutcome, const char*>, 10> kOutcomeNames{{
    {DiaryOutcome::showing, "showing"},
    {DiaryOutcome::acknowledged, "acknowledged"},
    {DiaryOutcome::snoozed, "snoozed"},
    {DiaryOutcome::changed, "changed"},
    {DiaryOutcome::breakTaken, "break"},
    {DiaryOutcome::quit, "quit"},
    {DiaryOutcome::running, "running"},
    {DiaryOutcome::completed, "completed"},
    {DiaryOutcome::stopped, "stopped"},
    {DiaryOutcome::over, "over"},
}};

template <class Value, std::size_t N>
const char* nameIn(const std::array<std::pair<Value, const char*>, N>& names, Value value) {
    for (const auto& [each, name] : names) {
        if (each == value) return name;
    }
    // A value missing from its table gives an empty string, not null.
    return "";
}

template <class Value, std::size_t N>
std::optional<Value> valueIn(const std::array<std::pair<Value, const char*>, N>& names, const std::string& name) {
    for (const auto& [each, text] : names) {
        if (name == text) return each;
    }
    // The match is exact, so "Break" finds nothing where "break" gives breakTaken.
    return std::nullopt;
}

}  // namespace

const char* nameOf(DiaryEventKind kind) { return nameIn(kKindNames, kind); }
const char* nameOf(DiaryOutcome outcome) { return nameIn(kOutcomeNames, outcome); }
std::optional<DiaryEventKind> eventKindNamed(const std::string& name) { return valueIn(kKindNames, name); }
std::optional<DiaryOutcome> outcomeNamed(const std::string& name) { return valueIn(kOutcomeNames, name); }

}  // namespace whiskora
