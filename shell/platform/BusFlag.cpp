/*
 * Follows one boolean D-Bus property. The constructor subscribes to the change signal and then
 * reads the property, and both routes end in the same callback. A signal that carries the new
 * value is used directly, while one that only names the property as invalidated leads to a fresh
 * read.
 */
#include "shell/platform/BusFlag.h"

#include <utility>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace whiskora {

namespace {

const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

BusFlag::BusFlag(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                 const QString& property, Changed changed, QObject* parent)
    : QObject(parent),
      bus_(bus),
      service_(service),
      path_(path),
      interface_(interface),
      property_(property),
      changed_(std::move(changed)) {
    if (!bus_.isConnected()) return;
    // Only the service's owner is heard.
    bus_.connect(service_, path_, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                 SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    // Comes after subscribing, so that a change made between the two steps is still signalled.
    read();
}

void BusFlag::read() {
    QDBusMessage get = QDBusMessage::createMethodCall(service_, path_, propertiesInterface, QStringLiteral("Get"));
    get << interface_ << property_;
    // A child of this object: if the object goes first, the pending reply is dropped and the
    // callback is not run.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError()) return;
        const QVariant value = reply.value().variant();
        changed_(value.typeId() == QMetaType::Bool && value.toBool());
    });
}

void BusFlag::propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated) {
    // The signal is shared by all interfaces of the object, and another one may have a property of
    // the same name.
    if (interface != interface_) return;
    const auto it = changed.find(property_);
    if (it != changed.end()) {
        changed_(it->typeId() == QMetaType::Bool && it->toBool());
    } else if (invalidated.contains(property_)) {
        read();
    }
}

}  // namespace whiskora
