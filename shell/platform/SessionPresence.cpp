/*
 * Folds four flags (locked, asleep and one for each screen saver) into a single away state and
 * reports only its changes. The constructor subscribes to signals before it asks for current
 * states, so a change in between is not missed. The answers come later, through the event loop,
 * and the session's own signals are followed only once logind has named its path. Whatever the
 * source, its flag is written first and update() then decides whether the callback is due.
 */
#include "shell/platform/SessionPresence.h"

#include <utility>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "shell/platform/BusFlag.h"

namespace whiskora {

namespace {

const QString logind = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

// Subtracting before converting to double keeps precision with large clock values. A negative
// nanosecond part corrects the seconds: from 1.9 s to 3.1 s is 2 - 0.8 = 1.2.
double secondsBetween(const timespec& from, const timespec& to) {
    return static_cast<double>(to.tv_sec - from.tv_sec) + static_cast<double>(to.tv_nsec - from.tv_nsec) / 1e9;
}

}  // namespace

SessionPresence::SessionPresence(Callbacks callbacks, QObject* parent)
    : QObject(parent), callbacks_(std::move(callbacks)) {
    QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected()) {
        system.connect(logind, logindPath, QStringLiteral("org.freedesktop.login1.Manager"),
                       QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
        const QByteArray id = qgetenv("XDG_SESSION_ID");
        QDBusMessage get = QDBusMessage::createMethodCall(logind, logindPath, QStringLiteral("org.freedesktop.login1.Manager"),
                                                          QStringLiteral("GetSession"));
        get << (id.isEmpty() ? QStringLiteral("auto") : QString::fromUtf8(id));
        // The watcher and the connection both belong to this object, so a reply that comes after
        // its destruction calls nothing.
        auto* watcher = new QDBusPendingCallWatcher(system.asyncCall(get), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *call;
            // On an error no lock state is followed and locked_ stays false; sleep is still
            // noticed, as that signal comes from the manager and not from the session.
            if (!reply.isError()) followSession(reply.value().path());
        });
    }
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected()) {
        session.connect(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"), this,
                        SLOT(freedesktopScreenSaverActive(bool)));
        session.connect(QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
                        QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("ActiveChanged"), this,
                        SLOT(gnomeScreenSaverActive(bool)));
        readScreenSaver(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                        freedesktopScreenSaver_);
        readScreenSaver(QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"), gnomeScreenSaver_);
    }
}

SessionPresence::~SessionPresence() = default;

void SessionPresence::followSession(const QString& path) {
    QDBusConnection system = QDBusConnection::systemBus();
    system.connect(logind, path, sessionInterface, QStringLiteral("Lock"), this, SLOT(lock()));
    system.connect(logind, path, sessionInterface, QStringLiteral("Unlock"), this, SLOT(unlock()));
    // The hint and the two signals write the same flag, so whichever arrives last decides.
    lockedHint_ = std::make_unique<BusFlag>(system, logind, path, sessionInterface, QStringLiteral("LockedHint"),
                                            [this](bool locked) {
                                                locked_ = locked;
                                                update();
                                            });
}

// `active` is written when the reply arrives, long after this returns, so it must refer to a
// member of this object, never to a local. The service name serves as the interface name too.
void SessionPresence::readScreenSaver(const QString& service, const QString& path, bool& active) {
    const QDBusMessage get = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetActive"));
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, &active](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<bool> reply = *call;
        // A missing screen saver ends here, its flag left as it was.
        if (reply.isError()) return;
        active = reply.value();
        update();
    });
}

void SessionPresence::lock() {
    locked_ = true;
    update();
}

void SessionPresence::unlock() {
    locked_ = false;
    update();
}

// The sleep signal comes twice, with true before and false after. A wake without a sleep seen
// before has no starting times to measure from, so it reports no duration.
void SessionPresence::prepareForSleep(bool sleeping) {
    if (sleeping) {
        clock_gettime(CLOCK_BOOTTIME, &sleptAtBoot_);
        clock_gettime(CLOCK_MONOTONIC, &sleptAtMonotonic_);
    } else if (asleep_) {
        // The monotonic clock stands still while the machine sleeps; the boot clock does not.
        timespec boot{};
        timespec monotonic{};
        clock_gettime(CLOCK_BOOTTIME, &boot);
        clock_gettime(CLOCK_MONOTONIC, &monotonic);
        // Time spent awake between the two signals counts on both clocks and cancels out: 3605 s
        // on the boot clock less 5 s on the monotonic one is 3600 s asleep.
        callbacks_.slept(secondsBetween(sleptAtBoot_, boot) - secondsBetween(sleptAtMonotonic_, monotonic));
    }
    // Set only now, because the branch above needs the old value and slept() has to come before
    // away(false).
    asleep_ = sleeping;
    update();
}

void SessionPresence::freedesktopScreenSaverActive(bool active) {
    freedesktopScreenSaver_ = active;
    update();
}

void SessionPresence::gnomeScreenSaverActive(bool active) {
    gnomeScreenSaver_ = active;
    update();
}

void SessionPresence::update() {
    const bool away = locked_ || asleep_ || freedesktopScreenSaver_ || gnomeScreenSaver_;
    // One source ending is not a return while another holds: unlocking under an active screen
    // saver calls nothing. As away_ starts false, a session that is present at start is not
    // reported either.
    if (away == away_) return;
    away_ = away;
    callbacks_.away(away);
}

}  // namespace whiskora
