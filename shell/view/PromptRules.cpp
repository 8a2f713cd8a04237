/*
 * Converts between prompt text and values: a message cut by the engine's rule, and an interval
 * parsed to seconds or written back as minutes and seconds.
 */
#include "shell/view/PromptRules.h"

#include <QStringList>

#include "engine/PurrMessageText.h"
#include "platform/SettingsText.h"

namespace whiskora {

QString purrMessageFromText(const QString& text) {
    return QString::fromStdU16String(purrMessageText(text.toStdU16String()));
}

namespace {

std::int64_t pieceValue(const QString& piece) {
    return parseStrictInteger(piece.toStdString()).value_or(0);
}

}  // namespace

std::optional<std::int64_t> intervalSecondsFromText(const QString& text) {
    // Dropping empty pieces leaves ":30" as one piece, so it counts as 30 minutes, 1800 seconds.
    const QStringList pieces = text.trimmed().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    std::int64_t total = 0;
    if (pieces.size() == 2) {
        std::int64_t minuteSeconds = 0;
        // "1:30" gives 60 + 30 = 90; both steps are checked because signed overflow is undefined.
        if (__builtin_mul_overflow(pieceValue(pieces[0]), 60, &minuteSeconds) ||
            __builtin_add_overflow(minuteSeconds, pieceValue(pieces[1]), &total)) {
            return std::nullopt;
        }
    } else if (pieces.size() == 1) {
        if (__builtin_mul_overflow(pieceValue(pieces[0]), 60, &total)) return std::nullopt;
    }
    // Also rejects text with no pieces or more than two, which leaves the total at 0.
    if (total <= 0) return std::nullopt;
    return total;
}

QString intervalPrefillText(std::int64_t seconds) {
    // Minutes never roll over into hours: 3605 gives "60:05".
    return QString::asprintf("%lld:%02lld", static_cast<long long>(seconds / 60),
                             static_cast<long long>(seconds % 60));
}

}  // namespace whiskora
