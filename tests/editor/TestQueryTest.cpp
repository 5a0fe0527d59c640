// The test query of a formula and the checks of a report before it is saved.
#include "EditorFixture.h"

#include "platform/RecordSet.h"

#include <QLabel>

namespace {
const QString kStats = QStringLiteral("FROM Stats s ");
const QString kJoinP = QStringLiteral("LEFT JOIN Players p ON p.ID = s.PlayerID ");
const QString kJoinG = QStringLiteral("LEFT JOIN Games g ON g.ID = s.GameID ");
} // namespace

TEST(SqlString, FromPartFollowsThePrefixes)
{
    const struct {
        const char* expression;
        QString from;
    } cases[] = {
        {"p.Last || ', ' || p.First", QStringLiteral("FROM Players p ")},
        {"sum(s.Single)", kStats},
        {"g.Opponent", QStringLiteral("FROM Games g ")},
        {"p.Last || s.Single", kStats + kJoinP},
        {"g.Opponent || s.Single", kStats + kJoinG},
        {"p.Last || g.Opponent || s.Single", kStats + kJoinP + kJoinG},
        // Players and games meet only through their stats rows.
        {"p.Last || g.Opponent", kStats + kJoinP + kJoinG},
        {"P.LAST || S.SINGLE", kStats + kJoinP},
        {"Players.Last", kStats}, // "s." of the table name counts
        {"1", QString()},
        {"", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListClass::sqlString(QLatin1String(c.expression)),
                  QStringLiteral("SELECT ") + QLatin1String(c.expression) + QLatin1Char(' ') +
                      c.from)
            << c.expression;
}

TEST_F(EditorTest, FormulaTestRunsOneReadOnlyStatement)
{
    struct Case {
        const char* expression;
        bool runs;
    };
    const Case cases[] = {{"p.Last || ', ' || p.First", true},
                          {"p.Last || g.Opponent", true},
                          {"sum(s.Single)*1.0/sum(s.Plate)", true},
                          {"1", true},
                          {"Last", false},
                          {"s.NoSuchColumn", false},
                          {"", false},
                          {"1; DELETE FROM Players", false},
                          {"(SELECT count(*) FROM Players)", true}};
    for (const Case& c : cases)
        EXPECT_EQ(bool(ListClass::RunFormulaTest(db(), QLatin1String(c.expression))), c.runs)
            << c.expression;
    EXPECT_EQ(Value(db(), "SELECT count(*) FROM Players"), "2");
}

TEST_F(EditorTest, TestButtonShowsTheFirstValueOrTheDatabasesMessage)
{
    page->EditReport(-1, -1);
    page->AddField();
    page->efFormula->setPlainText(QStringLiteral("p.Last || ', ' || p.First"));
    page->bTest->click();
    EXPECT_EQ(page->fieldStatus->text(), QStringLiteral("Syntax is Valid (Adams, Ann)"));
    EXPECT_EQ(page->fieldStatus->palette().color(QPalette::WindowText), QColor(0, 128, 0));

    ui().clear();
    const bool unsavedBefore = page->HasUnsavedChanges();
    page->efFormula->setPlainText(QStringLiteral("s.Nope"));
    page->bTest->click();
    EXPECT_TRUE(page->fieldStatus->text().contains(QStringLiteral("no such column")))
        << page->fieldStatus->text().toStdString();
    EXPECT_EQ(page->fieldStatus->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(page->field->colExpression, QStringLiteral("s.Nope"));
    EXPECT_EQ(page->HasUnsavedChanges(), unsavedBefore);
    EXPECT_TRUE(ui().requests.isEmpty());

    // A query without rows shows an empty value.
    ASSERT_TRUE(db().SQLExecute(QStringLiteral("DELETE FROM Stats")));
    page->efFormula->setPlainText(QStringLiteral("s.Single"));
    page->bTest->click();
    EXPECT_EQ(page->fieldStatus->text(), QStringLiteral("Syntax is Valid ()"));
}

TEST_F(EditorTest, TheTestResultBelongsToTheReportItWasTestedIn)
{
    const qint64 batting = ReportID(QStringLiteral("Season Batting"));
    const qint64 pitching = ReportID(QStringLiteral("Season Pitching"));
    page->EditReport(batting, 0);
    page->bTest->click();
    EXPECT_TRUE(page->fieldStatus->text().startsWith(QStringLiteral("Syntax is Valid (")));
    // Another report, and a new one, start with an empty result line.
    page->pmEditReports->setCurrentIndex(ChooserRow(pitching));
    ASSERT_EQ(page->report->ID, pitching);
    EXPECT_EQ(page->fieldStatus->text(), QString());
    page->bTest->click();
    EXPECT_FALSE(page->fieldStatus->text().isEmpty());
    page->EditReport(-1, -1);
    EXPECT_EQ(page->fieldStatus->text(), QString());
}

TEST_F(EditorTest, ReportIsValidChecksTheNameThenEveryField)
{
    page->EditReport(-1, -1);
    EXPECT_EQ(page->ReportIsValid(), QString()); // no fields yet: decided by the save
    page->AddField();
    const QString bad =
        QStringLiteral("One or more fields do not have correct syntax in the 'Result' field.");
    EXPECT_EQ(page->ReportIsValid(), bad); // a new field's formula is empty
    page->efFormula->setPlainText(QStringLiteral("sum(s.Single)"));
    EXPECT_EQ(page->ReportIsValid(), QString());
    page->efFieldName->setText(QString());
    EXPECT_EQ(page->ReportIsValid(), bad);
    page->efFieldName->setText(QStringLiteral("H"));
    page->AddField();
    page->efFormula->setPlainText(QStringLiteral("Single"));
    EXPECT_EQ(page->ReportIsValid(), bad);
    page->efReportName->setText(QString());
    EXPECT_EQ(page->ReportIsValid(), QStringLiteral("Report Name is required"));
}
