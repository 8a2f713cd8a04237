#pragma once

#include <map>

#include "platform/SettingsStore.h"

namespace whiskora {

// Keeps every value as text, as the settings file does, so wrong kinds read the same way.
class MemorySettingsStore final : public SettingsStore {
public:
    std::optional<std::string> readText(const std::string& key) const override;
    bool readBool(const std::string& key) const override;
    std::int64_t readInteger(const std::string& key) const override;
    bool contains(const std::string& key) const override;

    void writeText(const std::string& key, const std::string& value) override;
    void writeBool(const std::string& key, bool value) override;
    void writeInteger(const std::string& key, std::int64_t value) override;

    const std::map<std::string, std::string>& values() const { return values_; }
    int writeCount() const { return writes_; }

private:
    std::map<std::string, std::string> values_;
    int writes_ = 0;
};

}  // namespace whiskora
