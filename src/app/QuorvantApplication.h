#pragma once

#include <QApplication>

// The application's QApplication: a failure that escapes an event handler ends in the
// application's shut-down message instead of an abrupt end.
class QuorvantApplication : public QApplication {
    Q_OBJECT
public:
    QuorvantApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the shut-down message and ends the application with a failure code.
    static void UnhandledException();
};
