#include "import/OldStatistics.h"

#include "db/Globals.h"
#include "keyvalue/FileClass.h"
#include "keyvalue/KeyValueText.h"
#include "platform/NumberFormat.h"

#include <QLocale>
#include <cmath>

namespace OldStatistics {

float At(const QList<float>& values, int index)
{
    return index >= 0 && index < values.size() ? values[index] : 0.0f;
}

QString SingleText(float value)
{
    const double v = value;
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 7);
}

QString Masked(double value, const QString& mask)
{
    return NumberFormat::Format(value, mask, QLocale::c());
}

namespace {

qint64 truncated(double v)
{
    if (!std::isfinite(v))
        return 0;
    return qint64(std::trunc(std::clamp(v, -9.2e18, 9.2e18)));
}

float b(const QList<float>& values, int i)
{
    return At(values, i);
}

// On-base numerator and denominator, each summed in double precision and truncated.
qint64 onBaseNumerator(const QList<float>& v)
{
    return truncated(double(Hits(v)) + double(b(v, 7)) + double(b(v, 9)));
}

qint64 onBaseDenominator(const QList<float>& v)
{
    return truncated(double(AtBats(v)) + double(b(v, 7)) + double(b(v, 9)) + double(b(v, 12)));
}

} // namespace

qint64 AtBats(const QList<float>& v)
{
    const float ab = b(v, 0) - b(v, 7) - b(v, 9) - b(v, 12);
    return truncated(ab);
}

qint64 Hits(const QList<float>& v)
{
    const float h = b(v, 1) + b(v, 2) + b(v, 3) + b(v, 4);
    return truncated(h);
}

qint64 TotalBases(const QList<float>& v)
{
    return truncated(double(b(v, 1)) + 2.0 * b(v, 2) + 3.0 * b(v, 3) + 4.0 * b(v, 4));
}

QString Average(const QList<float>& v)
{
    const qint64 ab = AtBats(v);
    return ab == 0 ? QStringLiteral("--") : Masked(double(Hits(v)) / double(ab), "#.000");
}

QString Slugging(const QList<float>& v)
{
    const qint64 ab = AtBats(v);
    return ab == 0 ? QStringLiteral("--") : Masked(double(TotalBases(v)) / double(ab), "#.000");
}

QString OnBasePercentage(const QList<float>& v)
{
    const qint64 d = onBaseDenominator(v);
    return d == 0 ? QStringLiteral("--") : Masked(double(onBaseNumerator(v)) / double(d), "#.000");
}

QString OPS(const QList<float>& v)
{
    const qint64 d = onBaseDenominator(v);
    const qint64 ab = AtBats(v);
    const double obp = d == 0 ? 0.0 : double(onBaseNumerator(v)) / double(d);
    const double slg = ab == 0 ? 0.0 : double(TotalBases(v)) / double(ab);
    return Masked(obp + slg, "#.000");
}

QString FieldingPercentage(const QList<float>& v)
{
    if (b(v, 14) == 0.0f)
        return QStringLiteral("--");
    const float made = b(v, 14) - b(v, 17);
    return Masked(double(made) / double(b(v, 14)), "#.000");
}

QString StrikePercentage(const QList<float>& p)
{
    const float pitches = b(p, 7) + b(p, 8);
    if (pitches == 0.0f)
        return QStringLiteral("--");
    return Masked(double(truncated(b(p, 7))) / double(pitches), "#%");
}

float InningsPitched(const QList<float>& p)
{
    const float ip = b(p, 0);
    const float whole = std::floor(ip);
    const float fraction = ip - whole;
    const qint64 outs = truncated(std::round(double(fraction) * 10.0));
    return float(double(whole) + double(outs / 3) + double(outs % 3) / 10.0);
}

QString WHIP(const QList<float>& p)
{
    const float ip = InningsPitched(p);
    if (ip == 0.0f)
        return QStringLiteral("--");
    const double whole = std::floor(ip);
    const qint64 outs = truncated(std::round((double(ip) - whole) * 10.0));
    const float innings = float(whole + double(outs) * 0.3333333333333333);
    if (innings == 0.0f)
        return QStringLiteral("--");
    const float baserunners = b(p, 1) + b(p, 4);
    return Masked(double(baserunners) / double(innings), "#.00");
}

QString ERA(const QList<float>& p, const QString& ipText)
{
    const float ip = InningsPitched(p);
    const qsizetype point = ipText.indexOf(QLatin1Char('.'));
    const double thirds = point < 0 ? 0.0 : KeyValueText::ReadNumber(ipText.mid(point + 1));
    const double innings = std::floor(double(ip)) + thirds / 3.0;
    if (innings == 0.0)
        return QStringLiteral("--");
    const qint64 scaled = truncated(double(b(p, 3)) * double(InningsForERA()));
    return Masked(double(scaled) / innings, "#0.00");
}

QString WonLossRecord(const QList<float>& p)
{
    return SingleText(b(p, 10)) + QLatin1Char('-') + SingleText(b(p, 11));
}

QString Saves(const QList<float>& p)
{
    return SingleText(b(p, 12));
}

qint64 InningsForERA()
{
    return Globals::SystemPrefs().GetInteger(QStringLiteral("Innings For ERA"), 9);
}

} // namespace OldStatistics
