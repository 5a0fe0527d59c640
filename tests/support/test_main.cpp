// The main of every test executable: an offscreen QApplication in test mode, so no test ever
// touches a real user's files or needs a display.
#include "support/ScriptedPasswordStore.h"
#include "support/ScriptedUIServices.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvant"));
    ::testing::InitGoogleTest(&argc, argv);
    // Until a test installs its own, every box is answered by a scripted set of services.
    UIServices::Install(std::make_unique<ScriptedUIServices>());
    // Nor does any test reach the desktop's own secret store.
    PasswordStore::Install(std::make_unique<ScriptedPasswordStore>());
    const int rc = RUN_ALL_TESTS();
    PasswordStore::Install(nullptr);
    UIServices::Install(nullptr);
    return rc;
}
