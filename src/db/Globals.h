#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class FileClass;
class QComboBox;
class QWidget;

// Small shared functions: conversions, delimited text, occurrences of a search text, window
// placement, and the letter-case-blind text comparisons the whole application uses.
namespace Globals {

// --- Text comparison (letter case ignored, positions from 1) ---
bool SameText(const QString& a, const QString& b);
// Position of the first occurrence of find in s from position start, 0 when absent.
int InStr(const QString& s, const QString& find, int start = 1);
int CountOccurrences(const QString& s, const QString& find);
QStringList SplitText(const QString& s, const QString& separator);
QString ReplaceAllText(const QString& s, const QString& find, const QString& replacement);

// --- Conversions ---
QString boolString(bool value);
bool stringBool(const QString& text);
QString boolStr(bool value);
bool boolvalue(const QString& text);
qint64 boolInteger(bool value);
QString Str(qint64 value);
inline QString Str(int value) { return Str(qint64(value)); }
QString Str(double value);

// --- Text-field functions ---
QString ConvertCRtoBR(const QString& s);
QString ReplaceSmartQuotes(const QString& s);
QStringList MultiSplit(const QString& s, const QString& separators);
QString ExtractFromString(const QString& s, const QString& startMark, const QString& endMark);
QStringList ListArray(const QComboBox* menu);
QString RemoveField(const QString& s, const QString& fieldSeparator, qint64 fieldNumber,
                    const QString& lineSeparator);
QString ReplaceField(const QString& line, const QString& newValue, const QString& fieldSeparator,
                     qint64 fieldNumber);
QString ReplaceNthOccurrence(const QString& s, const QString& find, const QString& replacement,
                             qint64 occurrence);
QStringList SearchSplit(const QString& s, const QString& find);

// --- Window positioning ---
// A screen: its full bounds and the area left by panels and docks.
struct ScreenArea {
    QRect bounds;
    QRect available;
};
// The bounds a window gets: unchanged while both top corners lie inside some screen, else moved
// to the main screen's (the first's) available top left below the toolbar allowance.
QRect PositionedBounds(const QRect& window, int toolbarHeight, const QList<ScreenArea>& screens);
void PositionWindow(QWidget* w);
void PositionWindowsButtons(QWidget* w, QWidget* first, QWidget* second, bool flag);

// --- The preference file ---
// The application's preference file object, kept for the whole run: empty and bound to no file
// until the start-up assigns it the file it reads. Its "Team File Key" entry, when set, is the
// key of team files.
FileClass& SystemPrefs();

} // namespace Globals
