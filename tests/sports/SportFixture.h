#pragma once

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "sports/SportBase.h"
#include "sports/SportInterface.h"
#include "sports/SportSchema.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedUIServices.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace SportFixture {

struct SportCase {
    qint64 id;
    const char* name; // as in the resource names
};

inline const QList<SportCase> kSports{{SportSchema::kBaseball, "baseball"},
                                      {SportSchema::kBasketball, "basketball"},
                                      {SportSchema::kSoccer, "soccer"},
                                      {SportSchema::kFootball, "football"},
                                      {SportSchema::kVolleyball, "volleyball"}};

// Every row of a query, each value as text; NULL reads "<null>".
inline QList<QStringList> Rows(Database& db, const QString& sql, const QList<QVariant>& params = {})
{
    QList<QStringList> out;
    auto rs = params.isEmpty() ? db.SQLSelect(sql) : db.SQLSelect(sql, params);
    EXPECT_TRUE(rs) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        QStringList row;
        for (int i = 1; i <= rs->FieldCount(); ++i)
            row << (rs->IdxField(i).IsNull() ? QStringLiteral("<null>")
                                             : rs->IdxField(i).StringValue());
        out << row;
    }
    return out;
}

inline QString Value(Database& db, const QString& sql, const QList<QVariant>& params = {})
{
    const auto rows = Rows(db, sql, params);
    return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first();
}

// The whole database as text: every table's definition and rows, every index.
inline QStringList Dump(Database& db)
{
    QStringList out;
    for (const QStringList& t :
         Rows(db, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"))) {
        out << t.join(QLatin1Char('|'));
        if (t[0] != QLatin1String("table"))
            continue;
        for (const QStringList& r :
             Rows(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t[1])))
            out << t[1] + QLatin1Char(':') + r.join(QLatin1Char('|'));
    }
    return out;
}

// The column names of a table, in table order.
inline QStringList Columns(Database& db, const QString& table)
{
    QStringList out;
    for (const QStringList& r : Rows(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        out << r[1];
    return out;
}

// A main window holding a new team file of the sport, with its sport object.
struct NewFile {
    FakeMainWindow window{false};
    std::unique_ptr<SportInterface> sport;
    bool ok = false;

    explicit NewFile(qint64 sportID, bool grids = true)
    {
        if (grids)
            window.AddStatsGrids();
        sport = SportInterface::Create(sportID);
        ok = sport && sport->Constructor(window, true);
        window.sport = sport.get();
    }
    Database& db() { return window.db; }
};

inline QString ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace SportFixture
