/*
 * Keeps one desktop entry in the user's autostart folder. The state is read from disk at each
 * question, so changes made elsewhere count; both switches return nothing on success and a
 * finished sentence for the user on failure.
 */
#include "shell/app/AutostartFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "integration/AutostartEntry.h"

namespace whiskora {

AutostartFile::AutostartFile()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart"),
      path_(folder_ + "/whiskora.desktop") {}

bool AutostartFile::isOn() const {
    QFile file(path_);
    // A missing or unreadable entry counts as off.
    if (!QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    return !isHiddenEntry(file.readAll().toStdString());
}

std::optional<QString> AutostartFile::turnOn(const QString& executable) const {
    const QString failure = "Whiskora cannot start at login: %1";
    if (!QDir().mkpath(folder_)) return failure.arg("the folder " + folder_ + " cannot be created.");
    // QSaveFile writes to a temporary file and replaces the entry only in commit(), so a failed
    // write leaves an earlier entry whole.
    QSaveFile file(path_);
    const std::string text = autostartEntryText(executable.toStdString());
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit()) {
        return failure.arg(path_ + " cannot be written (" + file.errorString() + ").");
    }
    return std::nullopt;
}

std::optional<QString> AutostartFile::turnOff() const {
    QFile file(path_);
    // An entry already gone is success.
    if (!file.exists() || file.remove()) return std::nullopt;
    return "Whiskora will still start at login: " + path_ + " cannot be removed (" + file.errorString() + ").";
}

}  // namespace whiskora
