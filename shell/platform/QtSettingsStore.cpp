#include "shell/platform/QtSettingsStore.h"

#include <cstdio>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "platform/SettingsText.h"
#include "shell/platform/SettingsFileCheck.h"

namespace whiskora {

namespace {

QString qtKey(const std::string& key) {
    return QString::fromStdString(key);
}

QString userSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/whiskora/whiskora.ini";
}

}  // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(userSettingsFile()) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile) : fileName_(QFileInfo(iniFile).absoluteFilePath()) {
    // Checked before the INI reader opens it: reading a FIFO would block, and saving would put a
    // new regular file in place of whatever the path names.
    const std::string path = QFile::encodeName(fileName_).toStdString();
    if (const auto refusal = settingsFileRefusal(path)) {
        std::fprintf(stderr,
                     "whiskora: %s %s; starting with default settings and leaving it untouched (changes last for "
                     "this session only)\n",
                     path.c_str(), refusal->c_str());
        return;
    }
    settings_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::fileName() const {
    return fileName_;
}

std::optional<std::string> QtSettingsStore::readText(const std::string& key) const {
    if (!settings_) {
        const auto found = sessionValues_.find(key);
        if (found == sessionValues_.end()) return std::nullopt;
        return found->second;
    }
    const QVariant value = settings_->value(qtKey(key));
    if (!value.isValid()) return std::nullopt;
    // An unquoted comma in a hand-edited file makes the INI reader split the value into a list.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(", ").toStdString();
    return value.toString().toStdString();
}

bool QtSettingsStore::readBool(const std::string& key) const {
    const auto text = readText(key);
    return text && boolFromSettingText(*text);
}

std::int64_t QtSettingsStore::readInteger(const std::string& key) const {
    const auto text = readText(key);
    return text ? parseStrictInteger(*text).value_or(0) : 0;
}

bool QtSettingsStore::contains(const std::string& key) const {
    if (!settings_) return sessionValues_.count(key) != 0;
    return settings_->contains(qtKey(key));
}

void QtSettingsStore::writeText(const std::string& key, const std::string& value) {
    if (!settings_) {
        sessionValues_[key] = value;
        return;
    }
    settings_->setValue(qtKey(key), QString::fromStdString(value));
    settings_->sync();
}

void QtSettingsStore::writeBool(const std::string& key, bool value) {
    writeText(key, settingTextFromBool(value));
}

void QtSettingsStore::writeInteger(const std::string& key, std::int64_t value) {
    writeText(key, std::to_string(value));
}

}  // namespace whiskora
