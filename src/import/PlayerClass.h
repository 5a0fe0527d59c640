#pragma once

#include "import/GameClass.h"

#include <QList>
#include <QString>

// One roster entry of an older (2.x) team file, with its game records: the getters of that
// format on the player's totals, its display lines, and its rows as import text.
class PlayerClass {
public:
    // --- Getters on the totals (bStatTot, pStatTot); missing values count as 0 ---
    QString GetAverage() const;
    qint64 GetHits() const;
    // How many of the latest gameNum records that pass the game-type filter the player batted
    // (pitched) in.
    qint64 GetGamesPlayed(qint64 gameType) const;
    qint64 GetTotalBases() const;
    QString GetSlugging() const;
    QString GetOnBasePercentage() const;
    QString GetERA() const;
    qint64 GetGamesPitched(qint64 gameType) const;
    float GetIP() const;
    QString GetStrikePct() const;
    qint64 GetAtBats() const;
    // TAB-separated display lines; "" when no game counts and showAnyway is false.
    QString GetDSpitching(const QString& suffix, bool showAnyway, qint64 gameType) const;
    QString GetWonLossRecord() const;
    QString GetSaves() const;
    QString GetOPS() const;
    QString GetWHIP() const;
    QString GetFP() const;
    QString GetDSBatting(const QString& suffix, bool showAnyway, qint64 gameType) const;
    QString GetGameResultsDS(qint64 gameCount) const;

    // --- As import text: TAB between values, CR after every line; text values escaped as
    // --- wizard texts carry them ---
    QString SaveAsTextPlayerInfo(bool heading) const;
    // One line per game record. The heading names the batting and pitching values of the
    // first record, or of battingCount and pitchingCount values when they are more; every line
    // carries at least that many values, the missing ones 0, so that each value stands under
    // its own heading. A player without records gets the usual sizes.
    QString SaveAsTextStatInfo(bool heading, bool convertInnings, int battingCount = 0,
                               int pitchingCount = 0) const;

    // The highest value index of the first game (kind 0 batting, 1 pitching); -1 without games.
    qint64 UBoundStats(qint64 kind) const;
    // Filter -1 passes every game; exhibition games (type 0) pass only when included; 4 passes
    // every other type.
    bool RightGameType(const GameClass& game, qint64 gameType) const;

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

private:
    // The values from first to last index, each followed by TAB; a last index of -1 is the
    // first.
    QString GetStats(qint64 firstIndex, qint64 lastIndex, const QList<float>& values) const;
    float GetStatWins(const QString& decision) const;
    float GetStatSaves(const QString& decision) const;
    float GetStatLosses(const QString& decision) const;

    qint64 countGames(qint64 gameType, bool pitching) const;
    QString nameField(const QString& suffix) const;
    QStringList playerFields() const;
};
