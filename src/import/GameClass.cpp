#include "import/GameClass.h"

#include "import/OldStatistics.h"

#include <algorithm>

namespace {

// Array sizes from highest indexes read from a file: kept to what a record can hold.
qsizetype sizeFor(qint64 highest)
{
    return qsizetype(std::clamp<qint64>(highest + 1, 0, 1 << 16));
}

} // namespace

GameClass::GameClass() : bStats(19, 0.0f), pStats(13, 0.0f)
{
    batted = true;
    pitched = false;
}

GameClass::GameClass(qint64 highestBatting, qint64 highestPitching) : GameClass()
{
    bStats.resize(sizeFor(highestBatting));
    pStats.resize(sizeFor(highestPitching));
}

qint64 GameClass::GetABs() const
{
    return OldStatistics::AtBats(bStats);
}

qint64 GameClass::GetHits() const
{
    return OldStatistics::Hits(bStats);
}

QString GameClass::GetStrikePct() const
{
    return OldStatistics::StrikePercentage(pStats);
}

void GameClass::ClearStats()
{
    ClearBatStats();
    ClearPitchStats();
}

void GameClass::ClearBatStats()
{
    if (!batted)
        std::fill(bStats.begin(), bStats.end(), 0.0f);
}

void GameClass::ClearPitchStats()
{
    if (!pitched)
        std::fill(pStats.begin(), pStats.end(), 0.0f);
}

QString GameClass::GetAverage() const
{
    return OldStatistics::Average(bStats);
}

QString GameClass::GetOnBasePercentage() const
{
    return OldStatistics::OnBasePercentage(bStats);
}

qint64 GameClass::GetTotalBases() const
{
    return OldStatistics::TotalBases(bStats);
}

QString GameClass::GetSlugging() const
{
    return OldStatistics::Slugging(bStats);
}

QString GameClass::GetOPS() const
{
    return OldStatistics::OPS(bStats);
}

QString GameClass::GetBatDSstats() const
{
    return QStringList{QString::number(GetHits()),
                       GetAverage(),
                       GetOnBasePercentage(),
                       QString::number(GetTotalBases()),
                       GetSlugging(),
                       GetOPS(),
                       GetFP()}
        .join(QChar(9));
}

QString GameClass::GetPitchDSstats() const
{
    return QStringList{GetStrikePct(), GetERA(), GetWonLossRecord(), GetSaves(), GetWHIP()}.join(
        QChar(9));
}

QString GameClass::GetERA() const
{
    // A game's innings are read from their plain text.
    return OldStatistics::ERA(pStats, OldStatistics::SingleText(GetIP()));
}

float GameClass::GetIP() const
{
    return OldStatistics::InningsPitched(pStats);
}

QString GameClass::GetWonLossRecord() const
{
    return OldStatistics::WonLossRecord(pStats);
}

QString GameClass::GetSaves() const
{
    return OldStatistics::Saves(pStats);
}

QString GameClass::GetWHIP() const
{
    return OldStatistics::WHIP(pStats);
}

QString GameClass::GetFP() const
{
    return OldStatistics::FieldingPercentage(bStats);
}
