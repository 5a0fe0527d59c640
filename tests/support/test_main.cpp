// The main of every test executable: an offscreen QApplication in test mode, so no test ever
// touches a real user's files or needs a display.
#include "support/ScriptedUIServices.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // The preview's web view: shared GL contexts before the application, and, as root under
    // the offscreen or virtual display of the tests, no Chromium sandbox (it refuses root).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvant"));
    ::testing::InitGoogleTest(&argc, argv);
    // Until a test installs its own, every box is answered by a scripted set of services.
    UIServices::Install(std::make_unique<ScriptedUIServices>());
    const int rc = RUN_ALL_TESTS();
    UIServices::Install(nullptr);
    return rc;
}
