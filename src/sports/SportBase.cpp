#include "sports/SportBase.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "grids/DatabaseListbox.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/ResourceFiles.h"
#include "platform/UIServices.h"
#include "reports/model/ListClass.h"
#include "reports/model/ListFieldsClass.h"
#include "sports/SportSchema.h"
#include "window/MainWindowServices.h"

#include <QHash>
#include <QLabel>
#include <algorithm>

const QString SportBase::kNotCompatible =
    QStringLiteral("This application is not compatible with this database.");
const QString SportBase::kUpgradeFailed = QStringLiteral(
    "This team file could not be brought up to date for this version of Quorvant, so it was "
    "not opened. The file has not been changed.");

namespace {

const QString kCR = QStringLiteral("\r");

// Resources come with the application and do not change while it runs: each is read once.
// A missing one reads as the empty text and is not looked for again.
QString cachedResource(const QString& name)
{
    static QHash<QString, QString> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        const QString text = ResourceFiles::ReadText(name);
        it = cache.insert(name, text.isNull() ? QString(QLatin1String("")) : text);
    }
    return it.value();
}

bool hasRows(Database& db, const QString& name)
{
    auto rs = db.SQLSelect(QStringLiteral("SELECT count(*) FROM variables WHERE name = ?"), {name});
    return rs && !rs->AtEnd() && rs->IdxField(1).IntegerValue() > 0;
}

bool hasColumn(Database& db, const QString& table, const QString& column)
{
    auto rs = db.FieldSchema(table);
    for (; rs && !rs->AtEnd(); rs->MoveNext())
        if (Globals::SameText(rs->Field(QStringLiteral("ColumnName")).StringValue(), column))
            return true;
    return false;
}

} // namespace

SportBase::SportBase(SportSettings settings) : s_(std::move(settings)) {}

// --- The sport data file ---

QStringList SportBase::SplitSportData(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), kCR);
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return t.split(QString(8, QLatin1Char('\t')) + kCR);
}

bool SportBase::SetupLists()
{
    const QStringList parts = SplitSportData(cachedResource(s_.dataResource));
    if (parts.size() < 7) {
        UIServices::Get().MsgBox(QStringLiteral("The sport data file \"") + s_.dataResource +
                                 QStringLiteral("\" is missing or damaged. Please install "
                                                "Quorvant again."));
        return false;
    }
    kDefaultRoster = parts[0];
    kDefaultGames = parts[1];
    kDefaultStats1 = parts[2];
    kDefaultStats2 = parts[3];
    kCommonOverall_ = parts[4];
    kCommonPlayer_ = parts[5];
    kCommonGame_ = parts[6];
    return true;
}

bool SportBase::AddDefaultLists(Database& db, const QStringList& listTexts)
{
    for (const QString& text : listTexts) {
        ListClass list;
        const QString error = list.ReadFromText(
            Globals::ReplaceAllText(text, QStringLiteral("\t"), QStringLiteral(";")),
            QStringLiteral(";"));
        if (!error.isEmpty()) {
            UIServices::Get().MsgBox(error);
            return false;
        }
        if (!list.AddToDatabase(db))
            return false;
    }
    return true;
}

// --- Construction ---

void SportBase::SetupStatsGrid(DatabaseListbox* grid, int readOnlyColumns, const QString& orderCol,
                               const QString& checkedCol)
{
    if (!grid)
        return;
    grid->Initialize();
    // A grid with fewer columns than the sport locks simply has fewer to lock.
    const int n = std::min(readOnlyColumns, int(grid->ColumnIsEditable.size()));
    for (int c = 0; c < n; ++c)
        grid->ColumnIsEditable[c] = false;
    grid->OrderCol = orderCol;
    grid->CheckedCol = checkedCol;
}

bool SportBase::Constructor(MainWindowServices& window, bool isNew)
{
    w = &window;
    db = &window.TeamDatabase();
    if (!SetupLists())
        return false;

    SetupStatsGrid(window.StatsGrid1(), s_.readOnlyColumns1, s_.orderCol1, s_.checkedCol1);
    SetupStatsGrid(window.StatsGrid2(), 3, s_.orderCol2, s_.checkedCol2);
    if (DatabaseListbox* g = window.StatsGrid1())
        g->LockedColumns = s_.lockedColumns1;
    if (DatabaseListbox* g = window.StatsGrid2())
        g->LockedColumns = s_.lockedColumns2;

    if (isNew && !CreateOriginalDatabaseFile())
        return false;

    if (QLabel* l = window.StatHeading1())
        l->setText(
            DatabaseGlobals::GetVariable(*db, QStringLiteral("stStatHeading1"), s_.heading1));
    if (QLabel* l = window.StatHeading2())
        l->setText(
            DatabaseGlobals::GetVariable(*db, QStringLiteral("stStatHeading2"), s_.heading2));
    // A failure to store them has been shown; the file can still be worked on.
    StoreCategoryNames();
    return true;
}

bool SportBase::StoreCategoryNames()
{
    // The user may have named the categories on the Preferences page: such names stay.
    if (!hasRows(*db, QStringLiteral("Stat Category 1")))
        DatabaseGlobals::SetVariable(*db, QStringLiteral("Stat Category 1"), s_.category1);
    if (!hasRows(*db, QStringLiteral("Stat Category 2")))
        DatabaseGlobals::SetVariable(*db, QStringLiteral("Stat Category 2"), s_.category2);
    return Healthy();
}

bool SportBase::CreateOriginalDatabaseFile()
{
    if (!db->IsConnected() && !db->Connect()) {
        DatabaseGlobals::DisplayDatabaseError(*db, false);
        return false;
    }
    // A new file comes into being whole or not at all.
    DatabaseTransaction unit(*db);
    for (const QString& sql : SportSchema::TableStatements(s_.sportID))
        if (!DatabaseGlobals::ExecuteSQL(*db, sql, false))
            return false;
    if (!AddDefaultLists(*db, {kDefaultRoster, kDefaultGames, kDefaultStats1, kDefaultStats2}))
        return false;
    DatabaseGlobals::SetVariableInt(*db, QStringLiteral("schema_version"), s_.schemaVersion);
    return unit.Commit();
}

// --- Formula lists, default reports, MaxPreps names ---

QString SportBase::DefaultReports() const
{
    return cachedResource(s_.reportsResource);
}

bool SportBase::IsValidMaxPrepsStatistic(const QString& nameList, const QString& name)
{
    QString list = nameList;
    list.replace(kCR, QStringLiteral("\r\n"));
    return list.contains(QStringLiteral("\r\n") + name + QStringLiteral("\r\n"),
                         Qt::CaseInsensitive);
}

bool SportBase::IsValidMaxPrepsStatistic(const QString& name) const
{
    return IsValidMaxPrepsStatistic(s_.maxPrepsNames, name);
}

// --- Schema upgrades ---

bool SportBase::CheckSchemaVersion()
{
    const QString key = QStringLiteral("schema_version");
    const qint64 stored = DatabaseGlobals::GetVariableInt(*db, key, 0);
    if (stored == s_.schemaVersion)
        return true;
    if (stored > s_.schemaVersion) {
        UIServices::Get().MsgBox(kNotCompatible);
        return false;
    }
    // Every step or none: a file is never recorded at a number whose steps did not all succeed.
    DatabaseTransaction unit(*db);
    unit_ = &unit;
    bool ok = Healthy();
    for (qint64 step = std::max<qint64>(stored + 1, 1); ok && step <= s_.schemaVersion; ++step)
        ok = UpgradeStep(int(step)) && Healthy();
    if (ok) {
        DatabaseGlobals::SetVariableInt(*db, key, s_.schemaVersion);
        ok = Healthy() && unit.Commit();
    }
    unit_ = nullptr;
    if (!ok) {
        unit.Rollback();
        UIServices::Get().MsgBox(kUpgradeFailed);
    }
    return ok;
}

bool SportBase::UpgradeStep(int)
{
    return true;
}

bool SportBase::Healthy() const
{
    return !unit_ || !unit_->Failed();
}

bool SportBase::AddColumn(const QString& table, const QString& definition, bool* added)
{
    if (added)
        *added = false;
    if (!Healthy())
        return false;
    const QString name = definition.section(QLatin1Char(' '), 0, 0);
    if (hasColumn(*db, table, name))
        return true;
    if (!Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") +
                 definition))
        return false;
    if (added)
        *added = true;
    return true;
}

bool SportBase::AddListColumn(const QString& text)
{
    if (!Healthy())
        return false;
    ListFieldsClass column;
    const QString error = column.ReadFromText(text, QStringLiteral(";"));
    if (!error.isEmpty()) {
        UIServices::Get().MsgBox(error);
        return false;
    }
    return column.AddToDatabase(*db, -1) && Healthy();
}

bool SportBase::Execute(const QString& sql)
{
    return Healthy() && DatabaseGlobals::ExecuteSQL(*db, sql, true) && Healthy();
}
