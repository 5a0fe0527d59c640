#pragma once

#include "import/DelimitedTextImport.h"
#include "import/WizardTexts.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace ImportTestSupport {

// Every row of a query, each value as text.
inline QList<QStringList> Rows(Database& db, const QString& sql)
{
    QList<QStringList> out;
    auto rs = db.SQLSelect(sql);
    EXPECT_TRUE(rs) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        QStringList r;
        for (int i = 1; i <= rs->FieldCount(); ++i)
            r << rs->IdxField(i).StringValue();
        out << r;
    }
    return out;
}

// The wizard's three pages loaded as a reader loads them, with the columns auto-assigned.
inline QList<WizardTexts::Page> AutoMappedPages(Database& db, const WizardTexts::Texts& t)
{
    DelimitedTextImport::Format f;
    f.escapedValues = true;
    auto page = [&](const QString& table, const QString& text, bool primaryKey) {
        return WizardTexts::Page{table,
                                 DelimitedTextImport::Targets(DelimitedTextImport::MapText(
                                     db, text, table, f, true, primaryKey, 1)),
                                 text};
    };
    return {page("Players", t.players, true), page("Games", t.games, true),
            page("Stats", t.stats, false)};
}

} // namespace ImportTestSupport
