#pragma once

#include <functional>

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace whiskora {

// One boolean property of a D-Bus object, read at start and followed through PropertiesChanged.
// A service that is missing, or a property it does not offer or that is not a boolean, reads as
// false; nothing is called until the value is known.
class BusFlag final : public QObject {
    Q_OBJECT
public:
    using Changed = std::function<void(bool)>;

    BusFlag(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
            const QString& property, Changed changed, QObject* parent = nullptr);

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void read();

    QDBusConnection bus_;
    QString service_;
    QString path_;
    QString interface_;
    QString property_;
    Changed changed_;
};

}  // namespace whiskora
