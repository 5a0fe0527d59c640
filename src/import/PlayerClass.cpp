#include "import/PlayerClass.h"

#include "db/Globals.h"
#include "import/DelimitedTextImport.h"
#include "import/OldStatistics.h"

#include <cmath>
#include <limits>

namespace {

const QChar kTab(9);
const QChar kCR(13);

void appendRange(QStringList& fields, const QList<float>& values, qint64 first, qint64 last)
{
    for (qint64 i = first; i <= last; ++i)
        fields << OldStatistics::SingleText(OldStatistics::At(values, int(i)));
}

const char* const kBattingNames[] = {"Plate",      "Single",      "Double",       "Triple",
                                     "HomeRun",    "Runs",        "RBI",          "Walks",
                                     "StrikeOuts", "HitByPitch",  "StolenBases",  "CaughtStealing",
                                     "Sacrifice",  "SafeOnError", "TotalChances", "Putouts",
                                     "Assists",    "Errors",      "DoublePlays"};
const char* const kBlankNames[] = {"Position", "FieldersChoice", "PosInn1",
                                   "PosInn2",  "PosInn3",        "PosInn4",
                                   "PosInn5",  "PosInn6",        "SacrificeFly"};
const char* const kPitchingNames[] = {
    "IP",      "HitsAllowed", "RunsAllowed", "EarnedRuns", "WalksAllowed", "SO",   "HBP",
    "Strikes", "Balls",       "WildPitches", "Wins",       "Losses",       "Saves"};
constexpr int kUsualBatting = 19;

// IDs and orders are written one up; a value at the 64-bit limit stays there.
QString plusOne(qint64 v)
{
    return Globals::Str(v == std::numeric_limits<qint64>::max() ? v : v + 1);
}
constexpr int kUsualPitching = 13;

} // namespace

QString PlayerClass::GetAverage() const
{
    return OldStatistics::Average(bStatTot);
}

qint64 PlayerClass::GetHits() const
{
    return OldStatistics::Hits(bStatTot);
}

qint64 PlayerClass::countGames(qint64 gameType, bool pitching) const
{
    qint64 passed = 0, played = 0;
    for (qsizetype i = games.size() - 1; i >= 0 && passed < gameNum; --i) {
        if (!RightGameType(games[i], gameType))
            continue;
        ++passed;
        if (pitching ? games[i].pitched : games[i].batted)
            ++played;
    }
    return played;
}

qint64 PlayerClass::GetGamesPlayed(qint64 gameType) const
{
    return countGames(gameType, false);
}

qint64 PlayerClass::GetTotalBases() const
{
    return OldStatistics::TotalBases(bStatTot);
}

QString PlayerClass::GetSlugging() const
{
    return OldStatistics::Slugging(bStatTot);
}

QString PlayerClass::GetOnBasePercentage() const
{
    return OldStatistics::OnBasePercentage(bStatTot);
}

QString PlayerClass::GetERA() const
{
    // A player's innings are read from their one-decimal text.
    return OldStatistics::ERA(pStatTot, OldStatistics::Masked(GetIP(), "#0.0"));
}

qint64 PlayerClass::GetGamesPitched(qint64 gameType) const
{
    return countGames(gameType, true);
}

float PlayerClass::GetIP() const
{
    return OldStatistics::InningsPitched(pStatTot);
}

QString PlayerClass::GetStrikePct() const
{
    return OldStatistics::StrikePercentage(pStatTot);
}

qint64 PlayerClass::GetAtBats() const
{
    return OldStatistics::AtBats(bStatTot);
}

QString PlayerClass::GetWonLossRecord() const
{
    return OldStatistics::WonLossRecord(pStatTot);
}

QString PlayerClass::GetSaves() const
{
    return OldStatistics::Saves(pStatTot);
}

QString PlayerClass::GetOPS() const
{
    return OldStatistics::OPS(bStatTot);
}

QString PlayerClass::GetWHIP() const
{
    return OldStatistics::WHIP(pStatTot);
}

QString PlayerClass::GetFP() const
{
    return OldStatistics::FieldingPercentage(bStatTot);
}

QString PlayerClass::nameField(const QString& suffix) const
{
    const QString name =
        !last.isEmpty() && !first.isEmpty() ? last + QStringLiteral(", ") + first : last;
    return name + suffix;
}

QStringList PlayerClass::playerFields() const
{
    return {jersey, bats, throws, age, height, weight};
}

QString PlayerClass::GetDSBatting(const QString& suffix, bool showAnyway, qint64 gameType) const
{
    QStringList f{nameField(suffix), GetAverage()};
    const qint64 g = GetGamesPlayed(gameType);
    if (g == 0 && !showAnyway)
        return QString();
    f << QString::number(g) << QString::number(GetHits()) << QString::number(GetTotalBases())
      << GetSlugging() << GetOnBasePercentage() << QString::number(GetAtBats());
    appendRange(f, bStatTot, 0, 13);
    f << GetOPS();
    appendRange(f, bStatTot, 14, 18);
    f << GetFP() << playerFields();
    const qint64 high = UBoundStats(0);
    if (high > 18)
        appendRange(f, bStatTot, 19, high);
    return f.join(kTab);
}

QString PlayerClass::GetDSpitching(const QString& suffix, bool showAnyway, qint64 gameType) const
{
    QStringList f{nameField(suffix), GetERA()};
    const qint64 gp = GetGamesPitched(gameType);
    if (gp == 0 && !showAnyway)
        return QString();
    f << QString::number(gp) << OldStatistics::Masked(GetIP(), "##0.0");
    appendRange(f, pStatTot, 1, 9);
    f << GetStrikePct() << GetWonLossRecord() << GetSaves() << GetWHIP() << playerFields();
    const qint64 high = UBoundStats(1);
    if (high > 12)
        appendRange(f, pStatTot, 13, high);
    return f.join(kTab);
}

QString PlayerClass::GetGameResultsDS(qint64 gameCount) const
{
    const QString count = QString::number(gameCount);
    QStringList f{GetAverage(),
                  count,
                  QString::number(GetHits()),
                  QString::number(GetTotalBases()),
                  GetSlugging(),
                  GetOnBasePercentage(),
                  QString::number(GetAtBats())};
    appendRange(f, bStatTot, 0, 13);
    f << GetOPS();
    appendRange(f, bStatTot, 14, 18);
    f << GetFP() << GetERA() << count << OldStatistics::Masked(GetIP(), "##0.0");
    appendRange(f, pStatTot, 1, 9);
    f << GetStrikePct() << GetWonLossRecord() << GetSaves() << GetWHIP();
    return f.join(kTab);
}

QString PlayerClass::SaveAsTextPlayerInfo(bool heading) const
{
    QString text;
    if (heading)
        text = QStringLiteral("ID\tFirst\tLast\tJersey\tBats\tThrows\tAge\tHeight\tWeight") + kCR;
    QStringList f{plusOne(id)};
    for (const QString* v : {&first, &last, &jersey, &bats, &throws, &age, &height, &weight})
        f << DelimitedTextImport::EscapeValue(*v);
    return text + f.join(kTab) + kCR;
}

QString PlayerClass::SaveAsTextStatInfo(bool heading, bool convertInnings, int battingCount,
                                        int pitchingCount) const
{
    const int batting = std::max<int>(
        battingCount, games.isEmpty() ? kUsualBatting : int(games.first().bStats.size()));
    const int pitching = std::max<int>(
        pitchingCount, games.isEmpty() ? kUsualPitching : int(games.first().pStats.size()));
    QString text;
    if (heading) {
        QStringList h{"PlayerID", "GameID", "Batted", "pitched", "BatOrder", "PitchOrder"};
        for (int i = 0; i < batting; ++i)
            h << (i < kUsualBatting ? QString::fromLatin1(kBattingNames[i])
                                    : QStringLiteral("Custom"));
        for (const char* n : kBlankNames)
            h << QString::fromLatin1(n);
        for (int i = 0; i < pitching; ++i)
            h << (i < kUsualPitching ? QString::fromLatin1(kPitchingNames[i])
                                     : QStringLiteral("Custom"));
        text = h.join(kTab) + kCR;
    }
    for (qsizetype k = 0; k < games.size(); ++k) {
        const GameClass& g = games[k];
        QStringList f{plusOne(id),
                      Globals::Str(qint64(k + 1)),
                      Globals::Str(Globals::boolInteger(g.batted)),
                      Globals::Str(Globals::boolInteger(g.pitched)),
                      plusOne(g.bOrder),
                      plusOne(g.pOrder)};
        appendRange(f, g.bStats, 0, std::max<qint64>(g.bStats.size(), battingCount) - 1);
        for (int i = 0; i < 9; ++i)
            f << QString();
        const qint64 lastPitching = std::max<qint64>(g.pStats.size(), pitchingCount) - 1;
        if (convertInnings) {
            // Outs after the point become thirds of an inning: 5.2 is five and two thirds.
            const double ip = OldStatistics::At(g.pStats, 0);
            const double whole = std::floor(ip);
            const float fraction = float((ip - whole) * 3.3333333333);
            f << OldStatistics::SingleText(float(whole + double(fraction)));
            appendRange(f, g.pStats, 1, lastPitching);
        } else {
            appendRange(f, g.pStats, 0, lastPitching);
        }
        text += f.join(kTab) + kCR;
    }
    return text;
}

qint64 PlayerClass::UBoundStats(qint64 kind) const
{
    if (games.isEmpty())
        return -1;
    if (kind == 0)
        return games.first().bStats.size() - 1;
    if (kind == 1)
        return games.first().pStats.size() - 1;
    return 0;
}

bool PlayerClass::RightGameType(const GameClass& game, qint64 gameType) const
{
    if (gameType == -1)
        return true;
    if (game.gameType == 0 && !includeExhibitionGames)
        return false;
    return gameType == game.gameType || gameType == 4;
}

QString PlayerClass::GetStats(qint64 firstIndex, qint64 lastIndex, const QList<float>& values) const
{
    if (lastIndex == -1)
        lastIndex = firstIndex;
    QString r;
    for (qint64 i = firstIndex; i <= lastIndex; ++i)
        r += OldStatistics::SingleText(OldStatistics::At(values, int(i))) + kTab;
    return r;
}

float PlayerClass::GetStatWins(const QString& decision) const
{
    return decision.contains(QLatin1Char('W'), Qt::CaseInsensitive) ? 1.0f : 0.0f;
}

float PlayerClass::GetStatSaves(const QString& decision) const
{
    return decision.contains(QLatin1Char('S'), Qt::CaseInsensitive) ? 1.0f : 0.0f;
}

float PlayerClass::GetStatLosses(const QString& decision) const
{
    return decision.contains(QLatin1Char('L'), Qt::CaseInsensitive) ? 1.0f : 0.0f;
}
