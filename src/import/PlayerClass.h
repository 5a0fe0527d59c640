#pragma once

#include "import/GameClass.h"

#include <QList>
#include <QString>

// One roster entry of an older (2.x) team file, with its game records.
class PlayerClass {
public:
    QString first;
    QString last;
    qint64 id = 0;
    QString jersey;
    QString height;
    QString weight;
    QList<GameClass> games; // in the order of the player's game entries
    QString bats;
    QString throws;
    QString age;
    QList<float> bStatTot; // batting totals, by the batting value indexes
    qint64 gameNum = 0;    // how many of the latest games the game counters look at
    QList<float> pStatTot; // pitching totals, by the pitching value indexes
    bool includeExhibitionGames = false;
};
