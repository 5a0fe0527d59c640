#pragma once

#include "import/DelimitedTextImport.h"
#include "import/VQCrypt.h"
#include "import/WizardTexts.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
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

// The hand-made 2.x body of the fixtures.
inline QByteArray FixtureBody()
{
    QFile f(QStringLiteral(QRV_FIXTURES "/import/old_team_2x.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The inverse of the cipher, as the 2.x versions wrote enciphered bodies, with our key material.
inline QByteArray Encipher(QByteArray data, const QByteArray& keyText)
{
    const QByteArray key = VQCrypt::EncryptionKey(keyText, VQCrypt::DefaultKeyMaterial());
    for (qsizetype j = 0; j < data.size(); ++j) {
        const int k = static_cast<unsigned char>(key[j % key.size()]);
        const int b = static_cast<unsigned char>(data[j]);
        data[j] = char((k & 1) ? (b + k) & 0xFF : (b - k) & 0xFF);
    }
    return data;
}

// A 2.x container: the header, the format number's two bytes, the flag and the body.
inline QByteArray Container(const QByteArray& header, quint8 hi, quint8 lo, quint8 flag,
                            const QByteArray& body)
{
    QByteArray c = header;
    c.append(char(hi)).append(char(lo)).append(char(flag));
    return c + body;
}

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

} // namespace ImportTestSupport
