#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QString>

#include "platform/SettingsStore.h"

namespace whiskora {

// The saved settings as an INI file. Values are kept as text and read back by the same rules as
// every other store. Every write saves every setting held, at once and whole (a file deleted
// meanwhile comes back complete), so that nothing is lost when the program quits. A link is
// written through to the file it names. A file that is not a settings file (a device, a FIFO, a
// folder, a link to nothing, an unreadable file, anything over a few hundred kilobytes) is never
// read nor replaced: at start one line on stderr says so, and the settings are kept in memory for
// the session; the same check comes before every save.
class QtSettingsStore final : public SettingsStore {
public:
    // Told why settings cannot be saved: at the first change when the file is left alone from the
    // start (stderr said so then), else when a save fails; once, until a save succeeds again.
    using SaveFailureListener = std::function<void(const std::string& message)>;

    // The user's file: <XDG config home>/whiskora/whiskora.ini.
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniFile);
    ~QtSettingsStore() override;

    QString fileName() const;
    void onSaveFailure(SaveFailureListener listener);

    std::optional<std::string> readText(const std::string& key) const override;
    bool readBool(const std::string& key) const override;
    std::int64_t readInteger(const std::string& key) const override;
    bool contains(const std::string& key) const override;

    void writeText(const std::string& key, const std::string& value) override;
    void writeBool(const std::string& key, bool value) override;
    void writeInteger(const std::string& key, std::int64_t value) override;

private:
    void save();
    void sayCannotSave(const std::string& why);

    QString fileName_;
    std::optional<std::string> refusal_;  // why the file is left alone, from the start
    std::map<std::string, std::string> values_;
    bool failing_ = false;  // the last save failed, and that has been said
    SaveFailureListener saveFailureListener_;
};

}  // namespace whiskora
