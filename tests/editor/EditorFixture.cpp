#include "EditorFixture.h"

#include "platform/Listbox.h"
#include "platform/RecordSet.h"
#include "reports/model/ReportDefinitionText.h"
#include "sports/SportInterface.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolBar>

QList<QStringList> Rows(Database& db, const QString& sql, const QList<QVariant>& params)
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

QString Value(Database& db, const QString& sql, const QList<QVariant>& params)
{
    const auto rows = Rows(db, sql, params);
    return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first();
}

void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        const int key =
            c.unicode() < 128 ? QKeySequence(QString(c.toUpper()))[0].key() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void EditorTest::SetUp()
{
    ui().clear();
    sport = SportInterface::Create(1);
    ASSERT_TRUE(sport->Constructor(win, true));
    win.sport = sport.get();
    ASSERT_TRUE(ReportDefinitionText::ImportReport(db(), sport->DefaultReports(), QString()));
    const QStringList rows{
        "INSERT INTO Players (ID, First, Last) VALUES (1, 'Ann', 'Adams'), (2, 'Bob', 'Baker')",
        "INSERT INTO Games (ID, GameNo, Opponent) VALUES (1, 1, 'Hawks'), (2, 2, 'Owls')",
        // Adams: 3 hits in 8 at bats (.375); Baker: 1 hit in 5 at bats (.200).
        "INSERT INTO Stats (PlayerID, GameID, Plate, Single, Double, HomeRun, Walks, Batted) "
        "VALUES (1, 1, 4, 1, 1, 0, 0, 1), (1, 2, 4, 1, 0, 0, 0, 1), "
        "(2, 1, 3, 0, 0, 1, 0, 1), (2, 2, 3, 0, 0, 0, 1, 1)"};
    for (const QString& sql : rows)
        ASSERT_TRUE(db().SQLExecute(sql)) << db().ErrorMessage().toStdString();

    QWidget* window = win.window.get();
    toolbar = new QToolBar(window);
    for (const char* name : {"tbNew", "tbSave", "tbOpen"}) {
        QAction* a = toolbar->addAction(QLatin1String(name));
        a->setObjectName(QLatin1String(name));
    }
    toolbar->addSeparator();
    toolbar->addAction(QStringLiteral("tbReports"))->setObjectName(QStringLiteral("tbReports"));
    toolbar->actions()[1]->setEnabled(false); // a file just saved

    reportsList = new Listbox(window);
    reportsList->SetColumnCount(2);
    auto load = [this] {
        ++reloads;
        reportsList->DeleteAllRows();
        for (const QStringList& r : Rows(db(), "SELECT ID, Name FROM Lists WHERE Type > -1 "
                                               "ORDER BY listOrder"))
            reportsList->AddRow(r);
    };
    load();
    reloads = 0;
    reportsList->SetListIndex(2);

    page = new ccAddReport(window);
    page->resize(900, 554);
    page->parts.toolbar = toolbar;
    page->parts.goToPanel = [this](int p, bool) { shownPage = p; };
    // As the reports page reloads its list: the selected row chosen again.
    page->parts.reloadReportList = [this, load] {
        const int row = reportsList->ListIndex();
        load();
        if (row >= 0 && row < reportsList->ListCount())
            reportsList->SetListIndex(row);
    };
    page->Initialize(win);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void EditorTest::TearDown()
{
    ui().clear();
}

qint64 EditorTest::ReportID(const QString& name)
{
    const QString id = Value(db(), "SELECT ID FROM Lists WHERE Name = ? AND Type > -1", {name});
    return id.isEmpty() ? -1 : id.toLongLong();
}

int EditorTest::ChooserRow(qint64 id) const
{
    return page->pmEditReports->findData(QString::number(id));
}

QList<bool> EditorTest::ToolbarStates() const
{
    QList<bool> states;
    for (QAction* a : toolbar->actions())
        states << a->isEnabled();
    return states;
}

QStringList EditorTest::ToolbarNames() const
{
    QStringList names;
    for (QAction* a : toolbar->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

void EditorTest::AddFavourite(const QString& label)
{
    page->AddField();
    Listbox* fav = page->lbFavorites;
    for (int r = 0; r < fav->ListCount(); ++r)
        if (fav->Cell(r, 0) == label) {
            page->lbFavorites_CellClick(r, 0);
            return;
        }
    ADD_FAILURE() << "no favourite " << label.toStdString();
}

void EditorTest::PickColumn(Listbox* picker, const QString& column)
{
    for (int r = 0; r < picker->ListCount(); ++r)
        if (picker->Cell(r, 0) == column) {
            ASSERT_FALSE(picker->events.CellClick(r, 0, 1, 1));
            return;
        }
    ADD_FAILURE() << "no column " << column.toStdString();
}

QStringList EditorTest::FieldRows() const
{
    QStringList rows;
    Listbox* lb = page->lbReportFields;
    for (int r = 0; r < lb->ListCount(); ++r)
        rows << QStringList{lb->Cell(r, 0), lb->CellCheck(r, 1) ? "x" : "-", lb->Cell(r, 2),
                            lb->Cell(r, 3), lb->Cell(r, 4)}
                    .join(QLatin1Char('|'));
    return rows;
}
