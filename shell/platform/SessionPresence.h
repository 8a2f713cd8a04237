#pragma once

#include <ctime>
#include <functional>
#include <memory>

#include <QObject>

namespace whiskora {

class BusFlag;

// Whether the user's session is away: locked (logind's Lock and Unlock signals and its LockedHint),
// with the desktop's screen saver active (org.freedesktop.ScreenSaver, org.gnome.ScreenSaver),
// or asleep (logind's PrepareForSleep). Each source that is missing counts as not away. The
// session is logind's XDG_SESSION_ID, else the one logind finds for this process.
class SessionPresence final : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(bool away)> away;
        // How long the machine slept, on waking, before away(false).
        std::function<void(double seconds)> slept;
    };

    explicit SessionPresence(Callbacks callbacks, QObject* parent = nullptr);
    ~SessionPresence() override;

private slots:
    void lock();
    void unlock();
    void prepareForSleep(bool sleeping);
    void freedesktopScreenSaverActive(bool active);
    void gnomeScreenSaverActive(bool active);

private:
    void followSession(const QString& path);
    void readScreenSaver(const QString& service, const QString& path, bool& active);
    void update();

    Callbacks callbacks_;
    std::unique_ptr<BusFlag> lockedHint_;
    bool locked_ = false;
    bool asleep_ = false;
    bool freedesktopScreenSaver_ = false;
    bool gnomeScreenSaver_ = false;
    bool away_ = false;
    timespec sleptAtBoot_{};
    timespec sleptAtMonotonic_{};
};

}  // namespace whiskora
