// A bare Qt program: an empty main window of the application's size. The start-up benchmark's
// measure of what any Qt program costs to show its first window (measured as the application
// is, through FirstExposurePreload).
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.resize(900, 650);
    w.show();
    return app.exec();
}
