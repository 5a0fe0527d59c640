// A window to look at on a real display: the games and stats page's two bars, the vertical one
// with its single small dimple, the horizontal one with three small bars, the vertical bar
// placed at 420 as a stored position would.
#include "GamesPageStandIn.h"
#include "splitter/SmartSplitter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    GamesPageStandIn page(420);
    page.setWindowTitle(QStringLiteral("Splitters"));
    page.cclStats->SplitterStats->setHandleType(1);
    page.resize(900, 560);
    page.show();
    page.activateWindow();
    return QApplication::exec();
}
