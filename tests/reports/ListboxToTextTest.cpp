// A listbox as tab-delimited, space-padded and MaxPreps text.
#include "reports/model/ListboxToText.h"
#include "db/Globals.h"
#include "keyvalue/FileClass.h"
#include "platform/Listbox.h"
#include "platform/ResourceFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString Fixture(const QString& name)
{
    QFile f(QStringLiteral(QRV_FIXTURES "/reports/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(f.readAll());
}

// A batting report with a hidden column and a totals row, as the report view shows it.
void FillBatting(Listbox& lb, bool withRows = true)
{
    lb.SetColumnCount(5);
    lb.SetHeading(-1, QStringLiteral("Name\tAtBats\tSecret\tHits\tAVG"));
    lb.SetColumnWidths(QStringLiteral("2*,*,0,*,*"));
    if (!withRows)
        return;
    lb.AddRow(QStringList{"Smith", "4", "x", "2", ".500"});
    lb.AddRow(QStringList{"Jo", "12", "a hidden long text", "3", ".250"});
    lb.AddRow(QStringList{"Alexander", "0", "z", "0", ".000"});
    lb.AddRow(QStringList{"TOTALS", "16", "", "5", ".313"});
}

// The sport accepts at-bats and hits, and the hidden column's heading too.
bool AcceptsBatting(const QString& heading)
{
    for (const char* name : {"atbats", "hits", "secret"})
        if (Globals::SameText(heading, QLatin1String(name)))
            return true;
    return false;
}

TEST(ListboxToTextTest, ExportsEqualFixtures)
{
    Listbox lb;
    FillBatting(lb);
    EXPECT_EQ(ListboxToText::ToTabDelimitedText(lb), Fixture("batting.txt"));
    EXPECT_EQ(ListboxToText::ToSpaceDelimitedText(lb, 3), Fixture("batting.prn"));
    EXPECT_EQ(ListboxToText::ToMaxPrepsFormat(lb, AcceptsBatting), Fixture("batting.maxpreps"));
    // Every column is measured, the hidden one included.
    EXPECT_EQ(ListboxToText::ColLength, (QVector<qint64>{9, 6, 18, 4, 4}));
}

TEST(ListboxToTextTest, SmallReports)
{
    Listbox lb;
    lb.SetColumnCount(2);
    lb.SetHeading(-1, QStringLiteral("Name\tAB"));
    lb.AddRow(QStringList{"Smith", "4"});
    lb.AddRow(QStringList{"Jo", "12"});
    EXPECT_EQ(ListboxToText::ToTabDelimitedText(lb),
              QStringLiteral("Name\tAB\t\nSmith\t4\t\nJo\t12\t\n"));
    EXPECT_EQ(ListboxToText::ToSpaceDelimitedText(lb, 3),
              QStringLiteral("Name    AB   \nSmith   4    \nJo      12   \n"));
    // With no spacing the longest text of a column gets no blank behind it.
    EXPECT_EQ(ListboxToText::ToSpaceDelimitedText(lb, 0),
              QStringLiteral("Name AB\nSmith4 \nJo   12\n"));

    // A heading longer than its cells sets the column's width.
    lb.SetHeading(1, QStringLiteral("At Bats"));
    EXPECT_EQ(ListboxToText::ToSpaceDelimitedText(lb, 1).section('\n', 1, 1),
              QStringLiteral("Smith 4       "));

    // Cell texts go out unchanged, a TAB or a line end inside included.
    lb.SetCell(0, 0, QStringLiteral("Sm\tith"));
    lb.SetCell(1, 0,
               QStringLiteral("J\x1F"
                              "o\n"));
    EXPECT_EQ(ListboxToText::ToTabDelimitedText(lb),
              QStringLiteral("Name\tAt Bats\t\nSm\tith\t4\t\nJ\x1F"
                             "o\n\t12\t\n"));
}

TEST(ListboxToTextTest, EmptyReportsAndRefusedColumns)
{
    Listbox lb;
    FillBatting(lb, false);
    const QString id = ListboxToText::MaxPrepsIdentifier();
    EXPECT_EQ(ListboxToText::ToTabDelimitedText(lb), QStringLiteral("Name\tAtBats\tHits\tAVG\t\n"));
    EXPECT_EQ(ListboxToText::ToSpaceDelimitedText(lb, 2),
              QStringLiteral("Name  AtBats  Hits  AVG  \n"));
    EXPECT_EQ(ListboxToText::ToMaxPrepsFormat(lb, AcceptsBatting),
              id + QStringLiteral("\nAtBats|Hits|\n"));

    // A sport that accepts none of the headings: empty heading and row lines, no totals row.
    FillBatting(lb);
    const auto none = [](const QString&) { return false; };
    EXPECT_EQ(ListboxToText::ToMaxPrepsFormat(lb, none), id + QStringLiteral("\n\n\n\n\n"));
    EXPECT_EQ(ListboxToText::ToMaxPrepsFormat(lb, nullptr), id + QStringLiteral("\n\n\n\n\n"));

    // "totals" in any letter case marks the totals row, in whatever column it stands.
    Listbox other;
    other.SetColumnCount(2);
    other.SetHeading(-1, QStringLiteral("Hits\tNote"));
    other.AddRow(QStringList{"3", "totals"});
    other.AddRow(QStringList{"2", "TOTALS please"});
    EXPECT_EQ(ListboxToText::ToMaxPrepsFormat(other, AcceptsBatting),
              id + QStringLiteral("\nHits|\n2|\n"));
}

// A report's Boolean column holds check marks and no text; a check box column shows both states.
TEST(ListboxToTextTest, MaxPrepsCountsCheckedCellsAsOne)
{
    Listbox lb;
    lb.SetColumnCount(3);
    lb.SetHeading(-1, QStringLiteral("Hits\tAppearances\tStart"));
    lb.SetColumnType(2, Listbox::TypeCheckBox);
    lb.AddRow(QStringList{"2", "", ""});
    lb.SetCellCheck(0, 1, true);
    lb.SetCellCheck(0, 2, true);
    lb.AddRow(QStringList{"0", "", ""});
    const auto accepts = [](const QString&) { return true; };
    EXPECT_EQ(ListboxToText::ToMaxPrepsFormat(lb, accepts),
              ListboxToText::MaxPrepsIdentifier() +
                  QStringLiteral("\nHits|Appearances|Start|\n2|1|1|\n0||0|\n"));
}

TEST(ListboxToTextTest, AddSpaces)
{
    struct Case {
        QString text;
        qint64 width;
        qint64 spacing;
        QString result;
    };
    const QList<Case> cases = {
        {"ab", 4, 3, "ab     "},
        {"abcd", 4, 3, "abcd   "},
        {"abcdefgh", 4, 3, "abcdefgh"},
        {"", 0, 2, "  "},
        {"ab", 2, 0, "ab"},
        {QString::fromUtf8("Müller"), 6, 1, QString::fromUtf8("Müller ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListboxToText::AddSpaces(c.text, c.width, c.spacing), c.result)
            << c.text.toStdString();
}

// The identifier line comes from configuration: a fixed lowercase identifier in GUID form.
TEST(ListboxToTextTest, MaxPrepsIdentifierIsConfigured)
{
    const QString id = ListboxToText::MaxPrepsIdentifier();
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
            .match(id)
            .hasMatch())
        << id.toStdString();
    EXPECT_EQ(id, ResourceFiles::ReadText(QStringLiteral("maxpreps.id")).trimmed());

    // The preference, when set, takes the resource's place.
    const QString key = QStringLiteral("MaxPreps Identifier");
    const QString mine = QStringLiteral("01234567-89ab-cdef-0123-456789abcdef");
    Globals::SystemPrefs().SetString(key, mine);
    Listbox lb;
    FillBatting(lb);
    const QString text = ListboxToText::ToMaxPrepsFormat(lb, AcceptsBatting);
    Globals::SystemPrefs().DeletePref(key);
    EXPECT_EQ(text.section(QLatin1Char('\n'), 0, 0), mine);
    EXPECT_EQ(ListboxToText::MaxPrepsIdentifier(), id);
}

} // namespace
