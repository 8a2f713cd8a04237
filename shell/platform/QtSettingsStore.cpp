/*
 * Keeps the settings as text in a map that is filled from an INI file at construction, so later
 * reads do not touch the file. A write changes the map and then saves the whole of it, unless the
 * path was refused at the start; in that case values are neither loaded nor saved. The typed
 * accessors convert to and from text and go through the same map. A run of failed saves is
 * reported once, and a successful save ends the run.
 */
#include "shell/platform/QtSettingsStore.h"

#include <cstdio>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "platform/SettingsText.h"
#include "shell/platform/SettingsFileCheck.h"
#include "shell/platform/SettingsFileReplace.h"
#include "shell/platform/SettingsIniText.h"

namespace whiskora {

namespace {

QString userSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/whiskora/whiskora.ini";
}

// The file's values, as text, under the keys a save can write back.
std::map<std::string, std::string> valuesIn(const QString& file) {
    const QSettings settings(file, QSettings::IniFormat);
    std::map<std::string, std::string> values;
    for (const QString& qtKey : settings.allKeys()) {
        const std::string key = qtKey.toStdString();
        const QVariant value = settings.value(qtKey);
        if (!isPlainSettingsKey(key) || !value.isValid()) continue;
        // An unquoted comma in a hand-edited file makes the INI reader split the value into a list.
        values[key] = value.typeId() == QMetaType::QStringList ? value.toStringList().join(", ").toStdString()
                                                               : value.toString().toStdString();
    }
    return values;
}

// `retried`: saving is tried again at the next change; else the file stays left alone.
std::string cannotSaveMessage(const std::string& why, bool retried) {
    return "Whiskora cannot save its settings: " + why + ". Changes last until Whiskora quits" +
           (retried ? "; saving is tried again at the next change." : ".");
}

}  // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(userSettingsFile()) {}

// The path is made absolute here, so a later change of working directory cannot send saves
// elsewhere.
QtSettingsStore::QtSettingsStore(const QString& iniFile) : fileName_(QFileInfo(iniFile).absoluteFilePath()) {
    // Checked before the INI reader opens it: reading a FIFO would block, and saving would put a
    // new regular file in place of whatever the path names.
    const std::string path = QFile::encodeName(fileName_).toStdString();
    if (const auto refusal = settingsFileRefusal(path)) {
        std::fprintf(stderr,
                     "whiskora: %s %s; starting with default settings and leaving it untouched (changes last for "
                     "this session only)\n",
                     path.c_str(), refusal->c_str());
        // Set only here, so the refusal holds for the life of the store even if the path changes
        // on disk meanwhile.
        refusal_ = path + " " + *refusal;
        return;
    }
    values_ = valuesIn(fileName_);
}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::fileName() const {
    return fileName_;
}

// Set the listener before the first write: a failure that has already been noted is not repeated
// for a listener that comes later.
void QtSettingsStore::onSaveFailure(SaveFailureListener listener) {
    saveFailureListener_ = std::move(listener);
}

std::optional<std::string> QtSettingsStore::readText(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool QtSettingsStore::readBool(const std::string& key) const {
    const auto text = readText(key);
    return text && boolFromSettingText(*text);
}

std::int64_t QtSettingsStore::readInteger(const std::string& key) const {
    const auto text = readText(key);
    // A missing key and text that does not parse both read as 0; contains() tells a missing key
    // from a stored 0.
    return text ? parseStrictInteger(*text).value_or(0) : 0;
}

bool QtSettingsStore::contains(const std::string& key) const {
    return values_.count(key) != 0;
}

void QtSettingsStore::writeText(const std::string& key, const std::string& value) {
    // The map changes before any save, so the new value is readable even if saving fails, and the
    // next save that works includes it.
    values_[key] = value;
    if (!refusal_) {
        save();
    } else if (!std::exchange(failing_, true) && saveFailureListener_) {
        saveFailureListener_(cannotSaveMessage(*refusal_, false));
    }
}

void QtSettingsStore::writeBool(const std::string& key, bool value) {
    writeText(key, settingTextFromBool(value));
}

void QtSettingsStore::writeInteger(const std::string& key, std::int64_t value) {
    writeText(key, std::to_string(value));
}

void QtSettingsStore::save() {
    const auto failure = replaceSettingsFile(QFile::encodeName(fileName_).toStdString(), settingsIniText(values_));
    if (!failure) {
        failing_ = false;
        return;
    }
    // If saves go fail, fail, succeed, fail, the first and the fourth are reported.
    if (!std::exchange(failing_, true)) sayCannotSave(*failure);
}

void QtSettingsStore::sayCannotSave(const std::string& why) {
    const std::string message = cannotSaveMessage(why, true);
    std::fprintf(stderr, "whiskora: %s\n", message.c_str());
    if (saveFailureListener_) saveFailureListener_(message);
}

}  // namespace whiskora
