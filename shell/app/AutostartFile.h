#pragma once

#include <optional>

#include <QString>

namespace whiskora {

// The user's XDG autostart entry for the cat: <XDG config home>/autostart/whiskora.desktop.
class AutostartFile {
public:
    AutostartFile();

    // Whether the desktop will start the cat at login: the entry is there and not turned off.
    bool isOn() const;

    // Write or remove the entry; the message for the user when that failed.
    std::optional<QString> turnOn(const QString& executable) const;
    std::optional<QString> turnOff() const;

private:
    QString folder_;
    QString path_;
};

}  // namespace whiskora
