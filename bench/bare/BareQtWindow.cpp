// A bare Qt program: an empty main window of the application's size, ended the moment it is
// first on screen. The start-up benchmark's measure of what any Qt program costs.
#include "FirstExposure.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstExposure::Filter filter{QString()};
    app.installEventFilter(&filter);
    QMainWindow w;
    w.resize(900, 650);
    w.show();
    return app.exec();
}
