#include "controls/QtUIServices.h"
#include "platform/UIServices.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <memory>

int main(int argc, char** argv)
{
    // The web view of the preview window shares its GL contexts; set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvant"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvant"));
    QApplication::setApplicationVersion(QStringLiteral(QRV_VERSION));
    UIServices::Install(std::make_unique<QtUIServices>());
    // Until the main window exists the application shows an empty window.
    QMainWindow w;
    w.setObjectName(QStringLiteral("wMainWin"));
    w.setWindowTitle(QStringLiteral("Quorvant"));
    w.resize(900, 650);
    w.show();
    QTimer::singleShot(0, &app, [&app] { app.setProperty("qrvLoopRunning", true); });
    const int code = app.exec();
    // The services' windows go before the application object.
    UIServices::Install(nullptr);
    return code;
}
