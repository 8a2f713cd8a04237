/*
 * Writes text through QSaveFile, which fills a temporary file and renames it over the target on
 * commit.
 */
#include "shell/diary/TextFile.h"

#include <QSaveFile>

namespace whiskora {

std::optional<QString> writeTextFile(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    const auto size = static_cast<qint64>(text.size());
    // A short write returns without committing, so the destructor discards the temporary file and
    // any earlier file stays as it was.
    if (file.write(text.data(), size) != size || !file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace whiskora
