#pragma once

#include <QList>
#include <QString>

// The statistic rules of older (2.x) team files, shared by one game's record and a player's
// totals: the same formulas on batting values B and pitching values P by their indexes.
namespace OldStatistics {

// The value at an index; 0 where the record holds none.
float At(const QList<float>& values, int index);
// The plain text of a single: an integral value without decimal point, others to seven
// significant digits.
QString SingleText(float value);
// The value by a number mask ("#.000", "#%", "##0.0", ...), written the same in every locale.
QString Masked(double value, const QString& mask);

qint64 AtBats(const QList<float>& b);
qint64 Hits(const QList<float>& b);
qint64 TotalBases(const QList<float>& b);
QString Average(const QList<float>& b);
QString Slugging(const QList<float>& b);
QString OnBasePercentage(const QList<float>& b);
QString OPS(const QList<float>& b);
QString FieldingPercentage(const QList<float>& b);
QString StrikePercentage(const QList<float>& p);
// Innings in innings-and-outs notation, with three or more outs carried into whole innings.
float InningsPitched(const QList<float>& p);
QString WHIP(const QList<float>& p);
// ERA of the innings written by ipText (the digit after the point counts thirds).
QString ERA(const QList<float>& p, const QString& ipText);
QString WonLossRecord(const QList<float>& p);
QString Saves(const QList<float>& p);

// The innings per game by which ERA scales earned runs: the preference "Innings For ERA",
// 9 when it is not set.
qint64 InningsForERA();

} // namespace OldStatistics
