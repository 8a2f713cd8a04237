#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace whiskora {

// The per-user store of saved settings. Reads never fail: a missing key, or a value that is not
// of the kind asked for, reads as nothing, false or 0.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<std::string> readText(const std::string& key) const = 0;
    virtual bool readBool(const std::string& key) const = 0;
    virtual std::int64_t readInteger(const std::string& key) const = 0;
    virtual bool contains(const std::string& key) const = 0;

    virtual void writeText(const std::string& key, const std::string& value) = 0;
    virtual void writeBool(const std::string& key, bool value) = 0;
    virtual void writeInteger(const std::string& key, std::int64_t value) = 0;
};

}  // namespace whiskora
