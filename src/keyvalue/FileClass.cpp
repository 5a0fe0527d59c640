#include "keyvalue/FileClass.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "grids/EditListbox.h"
#include "import/GameClass.h"
#include "import/PlayerClass.h"
#include "keyvalue/KeyValueText.h"
#include "platform/FileReplacement.h"
#include "platform/Listbox.h"
#include "platform/OutsideFile.h"
#include "platform/UIServices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace {

const char* const kInUse = "File could not be written as it is in use by another process.";
constexpr qint64 kMaxInteger = std::numeric_limits<qint64>::max();

QString indexed(const QString& name, qint64 i)
{
    return name + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

// The number of indexes 0 to last.
qint64 countOf(qint64 last)
{
    return last < 0 ? 0 : (last == kMaxInteger ? kMaxInteger : last + 1);
}

int toInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

float toSingle(double d)
{
    if (std::isnan(d))
        return 0.0f;
    if (d > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (d < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return float(d);
}

// Index texts as the writers make them: decimal digits without sign or leading zeros.
bool readIndex(QStringView s, qint64& value)
{
    if (s.isEmpty() || (s.size() > 1 && s[0] == u'0'))
        return false;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    bool ok = false;
    value = s.toLongLong(&ok);
    return ok;
}

} // namespace

FileClass::FileClass() = default;

FileClass::FileClass(const QFileInfo& file)
{
    if (file.filePath().isEmpty())
        throw Failure("No preference file given");
    const QString path = file.absoluteFilePath();
    if (!QFileInfo::exists(path)) {
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly))
            UIServices::Get().MsgBox(QString::fromLatin1(kInUse));
    }
    theFile = QFileInfo(path);
    fileCreator.clear();
    items.Clear();
    // Never a fifo or a device, and never more than any preference file holds.
    QFile in;
    if (OutsideFile::Open(path, in, OutsideFile::kDefaultLimit) != OutsideFile::Status::Read ||
        !KeyValueText::Read(in, items))
        throw Failure("The preference file cannot be read: " + path.toStdString());
    Saved = true;
}

FileClass::FileClass(const QString& dataString) : items(KeyValueText::ParseDataString(dataString))
{
}

FileClass::~FileClass() = default;

// --- The file and the data string ---

void FileClass::Create_File(const QFileInfo& file, const QString& creator, const QString&)
{
    if (file.filePath().isEmpty())
        throw Failure("No file given");
    theFile = QFileInfo(file.absoluteFilePath());
    fileCreator = creator;
    // WriteFile replaces any file of that name whole, so no empty file is made first: a failed
    // write then leaves the old file in place.
    WriteFile();
}

bool FileClass::Created() const
{
    return !theFile.filePath().isEmpty();
}

bool FileClass::writeTo(const QString& path)
{
    return ReplaceFile(path,
                       [this](const QString& temp) {
                           QFile out(temp);
                           // Unbuffered, so that a short write (a full disk) is seen here rather
                           // than lost in a buffer flushed later.
                           if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate |
                                         QIODevice::Unbuffered))
                               return out.errorString();
                           if (!KeyValueText::Write(out, items))
                               return QStringLiteral("The file could not be written: ") +
                                      out.errorString();
                           out.close();
                           return QString();
                       })
        .isEmpty();
}

void FileClass::WriteFile()
{
    if (!Created())
        return;
    if (!writeTo(theFile.absoluteFilePath())) {
        UIServices::Get().MsgBox(QString::fromLatin1(kInUse));
        return;
    }
    Saved = true;
}

QString FileClass::WriteDataString(QWidget* owner)
{
    const qint64 last = items.Count() - 1;
    qint64 step = 1;
    qint64 steps = 10;
    if (last < 10)
        steps = qMax<qint64>(last, 0);
    else
        step = last / 10;
    auto progress = UIServices::Get().BeginProgress(QStringLiteral("Saving File..."), steps, owner);

    QString out;
    qint64 counter = 1;
    for (const auto& [key, value] : items.Entries()) {
        if (counter == step) {
            progress->Update(-1);
            counter = 1;
        } else {
            ++counter;
        }
        out += key + QChar(9) + value + QChar(13);
    }
    progress->End();
    return out;
}

QString FileClass::WriteDataString()
{
    return KeyValueText::DataString(items);
}

void FileClass::DeletePref(const QString& key)
{
    items.Remove(key);
}

QString FileClass::Strip_CRs(const QString& value)
{
    return KeyValueText::Escape(value);
}

QString FileClass::Convert_CRs(const QString& stored)
{
    return KeyValueText::Unescape(stored);
}

// --- Typed values ---

QString FileClass::GetString(const QString& key, const QString& defaultValue) const
{
    if (!items.HasKey(key))
        return defaultValue;
    return Convert_CRs(items.Value(key));
}

void FileClass::SetString(const QString& key, const QString& value)
{
    items.SetValue(key, Strip_CRs(value));
}

bool FileClass::GetBoolean(const QString& key, bool defaultValue) const
{
    return Globals::stringBool(GetString(key, Globals::boolString(defaultValue)));
}

void FileClass::SetBoolean(const QString& key, bool value)
{
    SetString(key, Globals::boolString(value));
}

qint64 FileClass::GetInteger(const QString& key, qint64 defaultValue) const
{
    return KeyValueText::ReadInteger(GetString(key, KeyValueText::IntegerText(defaultValue)));
}

void FileClass::SetInteger(const QString& key, qint64 value)
{
    SetString(key, KeyValueText::IntegerText(value));
}

double FileClass::GetDouble(const QString& key, double defaultValue) const
{
    return KeyValueText::ReadNumber(GetString(key, KeyValueText::DoubleText(defaultValue)));
}

void FileClass::SetDouble(const QString& key, double value)
{
    SetString(key, KeyValueText::DoubleText(value));
}

float FileClass::GetSingle(const QString& key, float defaultValue) const
{
    return toSingle(
        KeyValueText::ReadNumber(GetString(key, KeyValueText::SingleText(defaultValue))));
}

void FileClass::SetSingle(const QString& key, float value)
{
    SetString(key, KeyValueText::SingleText(value));
}

namespace {
QString colorText(const QColor& c)
{
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}
} // namespace

QColor FileClass::GetColor(const QString& key, const QColor& defaultValue) const
{
    const QStringList f = GetString(key, colorText(defaultValue)).split(QLatin1Char(','));
    auto component = [&](int i) {
        return i < f.size() ? int(std::clamp<qint64>(KeyValueText::ReadInteger(f[i]), 0, 255)) : 0;
    };
    return QColor(component(0), component(1), component(2));
}

void FileClass::SetColor(const QString& key, const QColor& value)
{
    SetString(key, colorText(value));
}

QFileInfo FileClass::GetFolderItem(const QString& key, const QFileInfo& defaultItem) const
{
    const QString fallback = defaultItem.filePath().isEmpty()
                                 ? QString()
                                 : QDir::toNativeSeparators(defaultItem.absoluteFilePath());
    const QString path = GetString(key, fallback);
    if (path.isEmpty())
        return QFileInfo();
    return QFileInfo(QDir::fromNativeSeparators(path));
}

void FileClass::SetFolderItem(const QString& key, const QFileInfo& item)
{
    if (item.filePath().isEmpty()) {
        DeletePref(key);
        return;
    }
    SetString(key, QDir::toNativeSeparators(item.absoluteFilePath()));
}

double FileClass::TotalSeconds(const QDateTime& date)
{
    // Wall-clock seconds, as the older files count them: a day is always 86,400 seconds.
    const QDate epoch(1904, 1, 1);
    const qint64 days = date.date().isValid() ? epoch.daysTo(date.date()) : 0;
    const qint64 msecs = date.time().isValid() ? date.time().msecsSinceStartOfDay() : 0;
    return double(days) * 86400.0 + double(msecs) / 1000.0;
}

QDateTime FileClass::FromTotalSeconds(double seconds)
{
    if (!std::isfinite(seconds))
        seconds = 0;
    // Far beyond any calendar a date can show; keeps the conversions below defined.
    seconds = qBound(-1e14, seconds, 1e14);
    qint64 days = qint64(std::floor(seconds / 86400.0));
    qint64 msecs = qint64(std::llround((seconds - double(days) * 86400.0) * 1000.0));
    if (msecs >= 86400000) {
        ++days;
        msecs -= 86400000;
    }
    return QDateTime(QDate(1904, 1, 1).addDays(days),
                     QTime::fromMSecsSinceStartOfDay(int(std::clamp<qint64>(msecs, 0, 86399999))));
}

QDateTime& FileClass::GetDate(const QString& key, QDateTime& date) const
{
    date = FromTotalSeconds(GetDouble(key, TotalSeconds(date)));
    return date;
}

void FileClass::SetDate(const QString& key, const QDateTime& date)
{
    SetDouble(key, TotalSeconds(date));
}

bool FileClass::WindowPlaceAccepted(qint64 left, qint64 top, const QRect& available)
{
    return left <= available.width() && left >= available.left() - 100 &&
           top <= available.height() && top >= -10;
}

namespace {
QString boundsText(const QRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}
} // namespace

void FileClass::GetWindow(const QString& key, QWidget* window) const
{
    if (!window)
        return;
    const QStringList f = GetString(key, boundsText(window->geometry())).split(QLatin1Char(','));
    auto field = [&](int i) { return i < f.size() ? KeyValueText::ReadInteger(f[i]) : 0; };
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !WindowPlaceAccepted(field(0), field(1), screen->availableGeometry()))
        return;
    window->setGeometry(toInt(field(0)), toInt(field(1)), toInt(field(2)), toInt(field(3)));
}

void FileClass::SetWindow(const QString& key, const QWidget* window)
{
    if (!window) {
        DeletePref(key);
        return;
    }
    SetString(key, boundsText(window->geometry()));
}

// --- Arrays ---

qint64 FileClass::countFromFile(const QString& key, qint64 defaultValue) const
{
    if (!items.HasKey(key))
        return defaultValue;
    const qint64 v = GetInteger(key, defaultValue);
    if (v < -1 || v > items.Count())
        throw Failure("Damaged count under the key " + key.toStdString());
    return v;
}

void FileClass::deleteIndexed(const QString& prefix, const QString& suffix, qint64 count,
                              qint64 count2)
{
    const bool pairs = count2 >= 0;
    if (count <= 0 || (pairs && count2 <= 0))
        return;
    const qint64 visits =
        pairs ? (count > kMaxInteger / count2 ? kMaxInteger : count * count2) : count;
    if (visits <= items.Count()) {
        for (qint64 i = 0; i < count; ++i) {
            if (!pairs) {
                DeletePref(prefix + QString::number(i) + suffix);
                continue;
            }
            for (qint64 j = 0; j < count2; ++j)
                DeletePref(prefix + QString::number(i) + QLatin1Char(',') + QString::number(j) +
                           suffix);
        }
        return;
    }
    // A damaged count may name far more indexes than there are entries: look at the entries
    // instead, which removes exactly the same keys.
    for (const QString& key : items.Keys()) {
        if (key.size() <= prefix.size() + suffix.size() ||
            !key.startsWith(prefix, Qt::CaseInsensitive) ||
            !key.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        const QStringView middle =
            QStringView(key).mid(prefix.size(), key.size() - prefix.size() - suffix.size());
        qint64 i = 0, j = 0;
        bool match = false;
        if (!pairs) {
            match = readIndex(middle, i) && i < count;
        } else {
            const qsizetype comma = middle.indexOf(QLatin1Char(','));
            match = comma > 0 && readIndex(middle.left(comma), i) &&
                    readIndex(middle.mid(comma + 1), j) && i < count && j < count2;
        }
        if (match)
            items.Remove(key);
    }
}

template <typename T, typename Get>
void FileClass::getArray(const QString& name, QList<T>& values, Get get) const
{
    const qint64 last = countFromFile(name + QStringLiteral(" NElements"), values.size() - 1);
    values.resize(qsizetype(countOf(last)));
    for (qsizetype i = 0; i < values.size(); ++i)
        values[i] = get(indexed(name, i), values[i]);
}

template <typename T, typename Set>
void FileClass::setArray(const QString& name, const QList<T>& values, Set set)
{
    const qint64 former = GetInteger(name + QStringLiteral(" NElements"), -1);
    const qint64 last = values.size() - 1;
    if (last < former)
        Remove_Array(name);
    SetInteger(name + QStringLiteral(" NElements"), last);
    for (qsizetype i = 0; i < values.size(); ++i)
        set(indexed(name, i), values[i]);
}

void FileClass::GetArrayString(const QString& name, QStringList& values) const
{
    getArray(name, values, [this](const QString& k, const QString& d) { return GetString(k, d); });
}

void FileClass::SetArrayString(const QString& name, const QStringList& values)
{
    setArray(name, values, [this](const QString& k, const QString& v) { SetString(k, v); });
}

void FileClass::GetArrayInteger(const QString& name, QList<qint64>& values) const
{
    getArray(name, values, [this](const QString& k, qint64 d) { return GetInteger(k, d); });
}

void FileClass::SetArrayInteger(const QString& name, const QList<qint64>& values)
{
    setArray(name, values, [this](const QString& k, qint64 v) { SetInteger(k, v); });
}

void FileClass::GetArrayBoolean(const QString& name, QList<bool>& values) const
{
    getArray(name, values, [this](const QString& k, bool d) { return GetBoolean(k, d); });
}

void FileClass::SetArrayBoolean(const QString& name, const QList<bool>& values)
{
    setArray(name, values, [this](const QString& k, bool v) { SetBoolean(k, v); });
}

void FileClass::GetArrayDouble(const QString& name, QList<double>& values) const
{
    getArray(name, values, [this](const QString& k, double d) { return GetDouble(k, d); });
}

void FileClass::SetArrayDouble(const QString& name, const QList<double>& values)
{
    setArray(name, values, [this](const QString& k, double v) { SetDouble(k, v); });
}

void FileClass::GetArraySingle(const QString& name, QList<float>& values) const
{
    getArray(name, values, [this](const QString& k, float d) { return GetSingle(k, d); });
}

void FileClass::SetArraySingle(const QString& name, const QList<float>& values)
{
    setArray(name, values, [this](const QString& k, float v) { SetSingle(k, v); });
}

void FileClass::Remove_Array(const QString& name)
{
    const QString countKey = name + QStringLiteral(" NElements");
    const qint64 last = GetInteger(countKey, -1);
    DeletePref(countKey);
    deleteIndexed(name + QLatin1Char('('), QStringLiteral(")"), countOf(last));
}

// --- Listboxes and popup menus ---

namespace {
QString cellKey(const QString& name, const char* kind, qint64 row, qint64 column)
{
    return name + QLatin1StringView(kind) + QString::number(row) + QLatin1Char(',') +
           QString::number(column) + QLatin1Char(')');
}
} // namespace

void FileClass::setListbox(const QString& name, const Listbox& listbox, bool withTags)
{
    const qint64 formerRows = GetInteger(name + QStringLiteral(" NRows"), 0);
    const qint64 formerColumns = GetInteger(name + QStringLiteral(" NCols"), 0);
    DeletePref(name + QStringLiteral(" NRows"));
    DeletePref(name + QStringLiteral(" NCols"));
    DeletePref(name + QStringLiteral(" CWidths"));
    deleteIndexed(name + QStringLiteral(" Cell("), QStringLiteral(")"), formerRows, formerColumns);
    if (withTags) {
        deleteIndexed(name + QStringLiteral(" CellTag("), QStringLiteral(")"), formerRows,
                      formerColumns);
        deleteIndexed(name + QStringLiteral(" CellTagType("), QStringLiteral(")"), formerRows,
                      formerColumns);
    }
    deleteIndexed(name + QStringLiteral(" Sel "), QString(), formerRows);

    const int rows = listbox.ListCount();
    const int columns = listbox.ColumnCount();
    SetInteger(name + QStringLiteral(" NRows"), rows);
    SetInteger(name + QStringLiteral(" NCols"), columns);
    SetString(name + QStringLiteral(" CWidths"), listbox.ColumnWidths());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SetString(cellKey(name, " Cell(", r, c), listbox.Cell(r, c));
            if (!withTags)
                continue;
            const QVariant tag = listbox.CellTag(r, c);
            SetListboxCellTag(cellKey(name, " CellTag(", r, c), tag);
            SetInteger(cellKey(name, " CellTagType(", r, c), Listbox::TagTypeCode(tag));
        }
    }
    for (int r = 0; r < rows; ++r) {
        if (listbox.Selected(r))
            SetBoolean(name + QStringLiteral(" Sel ") + QString::number(r), true);
    }
}

void FileClass::getListbox(const QString& name, Listbox& listbox, bool withTags) const
{
    const QString rowsKey = name + QStringLiteral(" NRows");
    const QString columnsKey = name + QStringLiteral(" NCols");
    const qint64 rows = countFromFile(rowsKey, listbox.ListCount());
    const qint64 columns = countFromFile(columnsKey, listbox.ColumnCount());
    // A real family has a key for every cell: more cells than entries is a damaged count. No
    // list the program keeps has anywhere near kMaxListboxColumns columns, and a list cannot
    // lay out many more in reasonable time.
    if ((items.HasKey(rowsKey) && items.HasKey(columnsKey) && rows > 0 && columns > 0 &&
         rows > items.Count() / columns) ||
        columns > kMaxListboxColumns)
        throw Failure("Damaged listbox counts under " + name.toStdString());

    listbox.SetColumnCount(int(columns));
    listbox.SetColumnWidths(GetString(name + QStringLiteral(" CWidths"), listbox.ColumnWidths()));
    // The stored rows go to the rows appended now; rows the listbox held stay as they were.
    const int first = listbox.ListCount();
    for (int r = 0; r < rows; ++r) {
        listbox.AddRow(QString());
        for (int c = 0; c < columns; ++c) {
            listbox.SetCell(first + r, c, GetString(cellKey(name, " Cell(", r, c), QString()));
            if (withTags)
                listbox.SetCellTag(first + r, c, GetListboxCellTag(name, r, c));
        }
    }
    for (int r = 0; r < rows; ++r) {
        if (GetBoolean(name + QStringLiteral(" Sel ") + QString::number(r), false))
            listbox.SetSelected(first + r, true);
    }
}

void FileClass::SetListbox(const QString& name, const Listbox* listbox)
{
    if (listbox)
        setListbox(name, *listbox, false);
}

void FileClass::GetListBox(const QString& name, Listbox* listbox) const
{
    if (listbox)
        getListbox(name, *listbox, false);
}

void FileClass::SetListbox_CT(const QString& name, const Listbox* listbox)
{
    if (listbox)
        setListbox(name, *listbox, true);
}

void FileClass::GetListbox_CT(const QString& name, Listbox* listbox) const
{
    if (listbox)
        getListbox(name, *listbox, true);
}

void FileClass::SetListboxCellTag(const QString& key, const QVariant& tag)
{
    switch (Listbox::TagTypeCode(tag)) {
    case Listbox::TagInteger:
        SetInteger(key, tag.toLongLong());
        break;
    case Listbox::TagDouble:
        SetDouble(key, tag.toDouble());
        break;
    case Listbox::TagDate:
        SetDate(key, tag.typeId() == QMetaType::QDate ? QDateTime(tag.toDate(), QTime(0, 0))
                                                      : tag.toDateTime());
        break;
    case Listbox::TagText:
        SetString(key, tag.toString());
        break;
    case Listbox::TagBoolean:
        SetBoolean(key, tag.toBool());
        break;
    default:
        break;
    }
}

QVariant FileClass::GetListboxCellTag(const QString& name, int row, int column) const
{
    QDateTime now = QDateTime::currentDateTime();
    const QString key = cellKey(name, " CellTag(", row, column);
    switch (GetInteger(cellKey(name, " CellTagType(", row, column), 0)) {
    case Listbox::TagInteger:
        return QVariant(GetInteger(key, 0));
    case Listbox::TagDouble:
        return QVariant(GetDouble(key, 0));
    case Listbox::TagDate:
        return QVariant(GetDate(key, now));
    case Listbox::TagText:
        return QVariant(GetString(key, QString()));
    case Listbox::TagBoolean:
        return QVariant(GetBoolean(key, false));
    default:
        return QVariant();
    }
}

void FileClass::SetPopupMenu(const QString& name, const QComboBox* menu)
{
    if (!menu)
        return;
    const qint64 former = GetInteger(name + QStringLiteral(" Items"), 0);
    DeletePref(name + QStringLiteral(" Items"));
    deleteIndexed(name + QStringLiteral(" Item "), QString(), former);
    DeletePref(name + QStringLiteral(" Selection"));
    SetInteger(name + QStringLiteral(" Items"), menu->count());
    for (int i = 0; i < menu->count(); ++i)
        SetString(name + QStringLiteral(" Item ") + QString::number(i), menu->itemText(i));
    SetInteger(name + QStringLiteral(" Selection"), menu->currentIndex());
}

void FileClass::GetPopupMenu(const QString& name, QComboBox* menu) const
{
    if (!menu)
        return;
    const qint64 count = countFromFile(name + QStringLiteral(" Items"), 0);
    for (qint64 i = 0; i < count; ++i)
        menu->addItem(GetString(name + QStringLiteral(" Item ") + QString::number(i), QString()));
    menu->setCurrentIndex(
        toInt(GetInteger(name + QStringLiteral(" Selection"), menu->currentIndex())));
}

// --- The shell of an editable grid ---

namespace {
// The element of a per-column list, or a failure when the list is too short.
template <typename List> auto element(const List& list, int i)
{
    if (i < 0 || i >= list.size())
        throw FileClass::Failure("A per-column list is shorter than the grid's columns");
    return list[i];
}

QStringList tabList(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(QChar(9));
}
} // namespace

void FileClass::SetEditListboxShell(const QString& name, const EditListbox* grid)
{
    if (!grid)
        return;
    SetInteger(name + QStringLiteral(" NCols"), grid->ColumnCount());
    SetString(name + QStringLiteral(" CWidths"), grid->ColumnWidths());
    QStringList heading, editable, number, decimal, type, tieBreaker;
    const int n = grid->ColumnCount();
    for (int c = 0; c < n; ++c) {
        heading << grid->Heading(c);
        editable << Globals::boolString(element(grid->ColumnIsEditable, c));
        number << Globals::boolString(element(grid->ColumnIsNumber, c));
        decimal << Globals::boolString(element(grid->NumberIsDecimal, c));
        type << QString::number(element(grid->ColType, c));
        tieBreaker << QString::number(element(grid->ColumnTieBreaker, c));
    }
    const QChar tab(9);
    SetString(name + QStringLiteral(" Heading"), heading.join(tab));
    SetString(name + QStringLiteral(" ColumnIsEditable"), editable.join(tab));
    SetString(name + QStringLiteral(" ColumnIsNumber"), number.join(tab));
    SetString(name + QStringLiteral(" NumberIsDecimal"), decimal.join(tab));
    SetString(name + QStringLiteral(" ColType"), type.join(tab));
    SetString(name + QStringLiteral(" ColumnTieBreaker"), tieBreaker.join(tab));
}

void FileClass::GetEditListboxShell(const QString& name, EditListbox* grid) const
{
    if (!grid)
        return;
    try {
        grid->SetColumnCount(
            int(countFromFile(name + QStringLiteral(" NCols"), grid->ColumnCount())));
        grid->UpdateColumnCount();
        const int n = grid->ColumnCount();
        grid->SetColumnWidths(GetString(name + QStringLiteral(" CWidths"), grid->ColumnWidths()));
        const QString heading = GetString(name + QStringLiteral(" Heading"), QString());
        if (!heading.isEmpty())
            grid->SetHeading(-1, heading);
        const QStringList editable =
            tabList(GetString(name + QStringLiteral(" ColumnIsEditable"), QString()));
        const QStringList number =
            tabList(GetString(name + QStringLiteral(" ColumnIsNumber"), QString()));
        const QStringList decimal =
            tabList(GetString(name + QStringLiteral(" NumberIsDecimal"), QString()));
        const QStringList type = tabList(GetString(name + QStringLiteral(" ColType"), QString()));
        const QStringList tieBreaker =
            tabList(GetString(name + QStringLiteral(" ColumnTieBreaker"), QString()));
        if (editable.size() != n || tieBreaker.size() != n)
            return;
        for (int c = 0; c < n; ++c) {
            grid->ColumnIsEditable[c] = Globals::stringBool(element(editable, c));
            grid->ColumnIsNumber[c] = Globals::stringBool(element(number, c));
            grid->NumberIsDecimal[c] = Globals::stringBool(element(decimal, c));
            grid->ColType[c] = toInt(KeyValueText::ReadInteger(element(type, c)));
            grid->ColumnTieBreaker[c] = toInt(KeyValueText::ReadInteger(element(tieBreaker, c)));
        }
    } catch (const std::exception&) {
        UIServices::Get().MsgBox(QStringLiteral("Problem in GetEditListboxShell"));
    }
}

// --- Records of an older team file body ---

void FileClass::Get_Players_Array(const QString& name, QList<PlayerClass>& players) const
{
    const qint64 last = countFromFile(name + QStringLiteral(" NElements"), players.size() - 1);
    // Filled aside, so that a damaged record leaves the caller's array as it was.
    QList<PlayerClass> filled;
    filled.reserve(qsizetype(countOf(last)));
    for (qint64 i = 0; i <= last; ++i) {
        PlayerClass player;
        Get_Players(indexed(name, i), player);
        filled.append(std::move(player));
    }
    players = std::move(filled);
}

PlayerClass& FileClass::Get_Players(const QString& prefix, PlayerClass& player) const
{
    player.age = GetString(prefix + QStringLiteral(" Age"), QString());
    player.bats = GetString(prefix + QStringLiteral(" Bats"), QString());
    player.first = GetString(prefix + QStringLiteral(" First"), QString());
    player.height = GetString(prefix + QStringLiteral(" Height"), QString());
    player.id = GetInteger(prefix + QStringLiteral(" ID"), -1);
    player.jersey = GetString(prefix + QStringLiteral(" Jersey"), QString());
    player.last = GetString(prefix + QStringLiteral(" Last"), QString());
    player.throws = GetString(prefix + QStringLiteral(" Throws"), QString());
    player.weight = GetString(prefix + QStringLiteral(" Weight"), QString());
    Get_Games_Array(prefix + QStringLiteral(" Games"), player.games);
    return player;
}

void FileClass::Get_Games_Array(const QString& name, QList<GameClass>& games) const
{
    const qint64 last = countFromFile(name + QStringLiteral(" NElements"), games.size() - 1);
    QList<GameClass> filled;
    filled.reserve(qsizetype(countOf(last)));
    for (qint64 i = 0; i <= last; ++i) {
        GameClass game;
        Get_Games(indexed(name, i), game);
        filled.append(std::move(game));
    }
    games = std::move(filled);
}

GameClass& FileClass::Get_Games(const QString& prefix, GameClass& game) const
{
    const QStringList f = GetString(prefix + QStringLiteral(" Data"), QString()).split(QChar(31));
    const qint64 u = f.size() - 1;
    if (f.size() < 4)
        throw Failure("Game record with fewer than four fields under " + prefix.toStdString());
    auto number = [&](qint64 i) { return KeyValueText::ReadNumber(f[qsizetype(i)]); };
    auto integer = [&](qint64 i) { return KeyValueText::ReadInteger(f[qsizetype(i)]); };
    // The older layouts write into the arrays the record already has.
    auto put = [&](QList<float>& values, qint64 first, qint64 lastField) {
        const qsizetype needed = qsizetype(lastField - first + 1);
        if (values.size() < needed)
            values.resize(needed);
        for (qint64 i = first; i <= lastField; ++i)
            values[qsizetype(i - first)] = toSingle(number(i));
    };

    game.batted = Globals::stringBool(f[0]);
    game.pitched = Globals::stringBool(f[1]);
    game.bOrder = integer(2);
    game.pOrder = integer(3);

    qint64 c = 4;
    if (u > 30) {
        // The counted layout: the counts come from the file, so a count the record cannot
        // hold is refused before anything is sized by it.
        const qint64 b = GetInteger(prefix + QStringLiteral(" BatFieldStatsCount"), 18);
        if (b < -1 || b > qint64(f.size()) - 5)
            throw Failure("Damaged batting count under " + prefix.toStdString());
        game.bStats.clear();
        for (qint64 i = 4; i <= 4 + b; ++i)
            game.bStats.append(toSingle(number(i)));
        const qint64 p = GetInteger(prefix + QStringLiteral(" PitchStatsCount"), 12);
        const qint64 firstPitch = 4 + b + 1;
        if (p < -1 || p > qint64(f.size()) - firstPitch - 1)
            throw Failure("Damaged pitching count under " + prefix.toStdString());
        game.pStats.clear();
        for (qint64 i = firstPitch; i <= firstPitch + p; ++i)
            game.pStats.append(toSingle(number(i)));
        c = firstPitch + p + 1;
    } else if (u == 30) {
        put(game.bStats, 4, 17);
        put(game.pStats, 18, 30);
        c = 31;
    } else if (u == 27) {
        put(game.bStats, 4, 17);
        put(game.pStats, 18, 27);
        c = 28;
    } else if (u == 25) {
        put(game.bStats, 4, 16);
        put(game.pStats, 17, 25);
        c = 26;
    }

    game.gameType = 2;
    if (c >= u)
        return game;
    const qint64 k = integer(c);
    if (k <= u - (c + 1)) {
        game.position.clear();
        for (qint64 i = c + 1; i <= c + 1 + k; ++i)
            game.position.append(f[qsizetype(i)]);
    }
    // The game type is the field after the positions, only when it is the record's last.
    if (k == u - c - 2)
        game.gameType = integer(u);
    return game;
}

void FileClass::Remove_Players(const QString& prefix)
{
    for (const char* suffix :
         {" Age", " Bats", " First", " Height", " ID", " Jersey", " Last", " Throws", " Weight"})
        DeletePref(prefix + QLatin1StringView(suffix));
    const qint64 last = GetInteger(prefix + QStringLiteral(" Games NElements"), -1);
    deleteIndexed(prefix + QStringLiteral(" Games("), QStringLiteral(") Data"), countOf(last));
}

namespace {
const char* const kFieldSuffixes[] = {" Align",      " Name",    " Order", " Show",
                                      " SortColumn", " WebName", " Width", " SourceColumn"};
} // namespace

void FileClass::Remove_Report(const QString& prefix)
{
    for (const char* suffix :
         {" Index", " Name", " Show", " SortColumn", " SortDirection", " WebName", " SourceIndex",
          " ReportLoaded", " LBOrder", " SubReport", " SubReportCount", " GroupWithNext", " Header",
          " Footer"})
        DeletePref(prefix + QLatin1StringView(suffix));
    const QString countKey = prefix + QStringLiteral(" Fields NElements");
    const qint64 count = countOf(GetInteger(countKey, -1));
    DeletePref(countKey);
    if (count <= items.Count()) {
        for (qint64 i = 0; i < count; ++i)
            Remove_Fields(indexed(prefix + QStringLiteral(" Fields"), i));
        return;
    }
    for (const char* suffix : kFieldSuffixes)
        deleteIndexed(prefix + QStringLiteral(" Fields("),
                      QLatin1Char(')') + QLatin1StringView(suffix), count);
}

void FileClass::Remove_Fields(const QString& prefix)
{
    for (const char* suffix : kFieldSuffixes)
        DeletePref(prefix + QLatin1StringView(suffix));
}

// --- The preference file object ---

namespace Globals {

FileClass& SystemPrefs()
{
    static FileClass prefs;
    // Team files are opened under the preference's key when it has one.
    static const bool keySourceInstalled = [] {
        DatabaseGlobals::SetTeamFileKeySource([]() -> QString {
            return prefs.GetString(QStringLiteral("Team File Key"), QString());
        });
        return true;
    }();
    Q_UNUSED(keySourceInstalled);
    return prefs;
}

} // namespace Globals
