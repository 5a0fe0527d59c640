#include "platform/SessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace SessionBus {

bool Offers(const QStringList& services)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* iface = bus.isConnected() ? bus.interface() : nullptr;
    if (!iface)
        return false;
    const QStringList activatable = iface->activatableServiceNames();
    for (const QString& name : services)
        if (iface->isServiceRegistered(name) || activatable.contains(name))
            return true;
    return false;
}

} // namespace SessionBus
