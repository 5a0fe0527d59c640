#pragma once

#include <QStringList>

// The desktop's session bus, on which the desktop's own services (the secret store, the file
// manager) answer.
namespace SessionBus {

// Whether one of the services has its name on the bus now or can be started by the bus.
bool Offers(const QStringList& services);

} // namespace SessionBus
