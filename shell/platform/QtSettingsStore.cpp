#include "shell/platform/QtSettingsStore.h"

#include <QSettings>
#include <QStringList>

#include "platform/SettingsText.h"

namespace whiskora {

namespace {

QString qtKey(const std::string& key) {
    return QString::fromStdString(key);
}

}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "whiskora", "whiskora")) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::fileName() const {
    return settings_->fileName();
}

std::optional<std::string> QtSettingsStore::readText(const std::string& key) const {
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
    return settings_->contains(qtKey(key));
}

void QtSettingsStore::writeText(const std::string& key, const std::string& value) {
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
