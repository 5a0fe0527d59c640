#include "iphone/CompanionGrid.h"

#include "db/DatabaseGlobals.h"
#include "grids/DatabaseListbox.h"
#include "grids/GridSchema.h"
#include "platform/Database.h"
#include "window/MainWindowServices.h"

CompanionGrid CompanionGrid::FromList(Database& db, qint64 listID, const QString& table,
                                      const QString& orderCol)
{
    CompanionGrid grid;
    grid.table = table;
    grid.orderCol = orderCol;
    auto rs = db.SQLSelect(QStringLiteral("SELECT colExpression, aliasName, Show FROM ListFields "
                                          "WHERE ListID = ? ORDER BY fieldOrder, ID"),
                           {listID});
    if (!rs)
        return grid;
    for (; !rs->AtEnd(); rs->MoveNext())
        if (rs->IdxField(3).BooleanValue())
            grid.columns.append({rs->IdxField(1).StringValue(), rs->IdxField(2).StringValue()});
    return grid;
}

CompanionGrid CompanionGrid::FromGrid(const DatabaseListbox& grid)
{
    CompanionGrid out;
    out.table = grid.tableName;
    out.orderCol = grid.OrderCol;
    const QStringList& expressions = grid.GetDbColExpressions();
    for (int c = 0; c < expressions.size(); ++c)
        out.columns.append({expressions[c], grid.Heading(c)});
    return out;
}

CompanionGrids CompanionGrids::OfWindow(MainWindowServices& w)
{
    DatabaseListbox* stats1 = w.StatsGrid1();
    DatabaseListbox* stats2 = w.StatsGrid2();
    CompanionGrids grids = FromLists(w.TeamDatabase(), stats1 ? stats1->OrderCol : QString(),
                                     stats2 ? stats2->OrderCol : QString());
    const auto take = [](const DatabaseListbox* grid, CompanionGrid& into) {
        if (grid && !grid->tableName.isEmpty())
            into = CompanionGrid::FromGrid(*grid);
    };
    take(w.RosterGrid(), grids.roster);
    take(w.GamesGrid(), grids.games);
    take(stats1, grids.stats1);
    take(stats2, grids.stats2);
    return grids;
}

CompanionGrids CompanionGrids::FromLists(Database& db, const QString& orderCol1,
                                         const QString& orderCol2)
{
    return {CompanionGrid::FromList(db, 1, QStringLiteral("Players")),
            CompanionGrid::FromList(db, 2, QStringLiteral("Games")),
            CompanionGrid::FromList(db, 3, QStringLiteral("Stats"), orderCol1),
            CompanionGrid::FromList(db, 4, QStringLiteral("Stats"), orderCol2)};
}

QList<CompanionTableColumn> CompanionTableColumns(Database& db, const QString& table)
{
    QList<CompanionTableColumn> out;
    auto rs = db.FieldSchema(table);
    if (!rs)
        return out;
    for (; !rs->AtEnd(); rs->MoveNext())
        out.append({rs->Field(QStringLiteral("ColumnName")).StringValue(),
                    DatabaseGlobals::FieldTypeValueToPlistString(
                        int(rs->Field(QStringLiteral("FieldType")).IntegerValue())),
                    rs->Field(QStringLiteral("IsPrimary")).BooleanValue()});
    return out;
}

QList<CompanionField> CompanionFields(Database& db, const CompanionGrid& grid)
{
    QStringList expressions;
    for (const CompanionGrid::Column& c : grid.columns)
        expressions << c.expression;
    QList<CompanionField> out;
    for (const GridSchema::CompanionKey& k :
         GridSchema::CompanionKeys(GridSchema::Read(db, grid.table), expressions))
        out.append({k.name, k.type, grid.columns[k.column].title});
    return out;
}
