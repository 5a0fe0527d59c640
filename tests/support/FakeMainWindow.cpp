#include "support/FakeMainWindow.h"

FakeMainWindow::FakeMainWindow(bool connect) : window(std::make_unique<QWidget>())
{
    window->setObjectName(QStringLiteral("wMainWin"));
    window->resize(900, 560);
    heading1 = new QLabel(QStringLiteral("Offense"), window.get());
    heading1->setObjectName(QStringLiteral("stStatHeading1"));
    heading2 = new QLabel(QStringLiteral("Defense"), window.get());
    heading2->setObjectName(QStringLiteral("stStatHeading2"));
    if (connect)
        db.Connect();
}

FakeMainWindow::~FakeMainWindow() = default;
