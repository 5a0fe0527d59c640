#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One player's record of one game of an older (2.x) team file, with the statistic getters of
// that format on the record's own values.
class GameClass {
public:
    // A batting record: batted, not pitched, 19 batting and 13 pitching values, all 0.
    GameClass();
    // The same with the batting and pitching values sized to these highest indexes.
    GameClass(qint64 highestBatting, qint64 highestPitching);

    qint64 GetABs() const;
    qint64 GetHits() const;
    QString GetStrikePct() const;
    // Zeroes the batting values when the player did not bat, the pitching values when he did
    // not pitch.
    void ClearStats();
    QString GetAverage() const;
    QString GetOnBasePercentage() const;
    qint64 GetTotalBases() const;
    QString GetSlugging() const;
    QString GetOPS() const;
    // H, average, on-base, total bases, slugging, OPS, fielding percentage; TAB-separated.
    QString GetBatDSstats() const;
    // Strike percentage, ERA, won-lost record, saves, WHIP; TAB-separated.
    QString GetPitchDSstats() const;
    QString GetERA() const;
    float GetIP() const;
    QString GetWonLossRecord() const;
    QString GetSaves() const;
    QString GetWHIP() const;
    QString GetFP() const;

    bool batted = true;
    bool pitched = false;
    QList<float> bStats;  // batting, base-running and fielding values by index
    qint64 bOrder = 0;    // batting order of the record
    qint64 pOrder = 0;    // pitching order of the record
    QList<float> pStats;  // pitching values by index
    QStringList position; // the positions played
    qint64 gameType = 0;  // 0 is an exhibition game

private:
    void ClearBatStats();
    void ClearPitchStats();
};
