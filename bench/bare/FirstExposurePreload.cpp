// Loaded into a program by the benchmarks (LD_PRELOAD): the moment a window whose title starts
// with $QRV_FIRST_WINDOW is first on screen, prints the process's resident memory and ends it.
// So the real programs are measured as they are, with nothing of the benchmark linked in.
#include "FirstExposure.h"

#include <QCoreApplication>

namespace {

void install()
{
    static FirstExposure::Filter filter(qEnvironmentVariable("QRV_FIRST_WINDOW"));
    QCoreApplication::instance()->installEventFilter(&filter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
