#pragma once

#include <map>
#include <memory>

#include <QString>

#include "platform/SettingsStore.h"

class QSettings;

namespace whiskora {

// The saved settings as an INI file. Values are kept as text and read back by the same rules as
// every other store; each write is flushed at once so that nothing is lost when the program quits.
// A link is written through to the file it names. A file that is not a settings file (a device, a
// FIFO, a folder, a link to nothing, anything over a few hundred kilobytes) is never read nor
// replaced: one line on stderr says so, and the settings are kept in memory for the session.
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
    QString fileName_;
    std::unique_ptr<QSettings> settings_;  // none when the file is left alone
    std::map<std::string, std::string> sessionValues_;  // the settings then, until the program ends
};

}  // namespace whiskora
