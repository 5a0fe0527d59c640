#pragma once

#include <QList>
#include <QStringList>

// One player's record of one game of an older (2.x) team file.
class GameClass {
public:
    // A batting record: batted, not pitched, 19 batting and 13 pitching values, all 0.
    GameClass();

    bool batted = true;
    bool pitched = false;
    QList<float> bStats;  // batting, base-running and fielding values by index
    qint64 bOrder = 0;    // batting order of the record
    qint64 pOrder = 0;    // pitching order of the record
    QList<float> pStats;  // pitching values by index
    QStringList position; // the positions played
    qint64 gameType = 0;  // 0 is an exhibition game
};
