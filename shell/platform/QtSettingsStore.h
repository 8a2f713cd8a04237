#pragma once

#include <memory>

#include <QString>

#include "platform/SettingsStore.h"

class QSettings;

namespace whiskora {

// The saved settings as an INI file. Values are kept as text and read back by the same rules as
// every other store; each write is flushed at once so that nothing is lost when the program quits.
class QtSettingsStore final : public SettingsStore {
public:
    // The user's file: <XDG config home>/whiskora/whiskora.ini.
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniFile);
    ~QtSettingsStore() override;

    QString fileName() const;

    std::optional<std::string> readText(const std::string& key) const override;
    bool readBool(const std::string& key) const override;
    std::int64_t readInteger(const std::string& key) const override;
    bool contains(const std::string& key) const override;

    void writeText(const std::string& key, const std::string& value) override;
    void writeBool(const std::string& key, bool value) override;
    void writeInteger(const std::string& key, std::int64_t value) override;

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace whiskora
