#include "PageFixture.h"

#include "db/QuorvantGlobals.h"
#include "panels/reports/wAddDefaultReport.h"
#include "reports/model/ListboxToText.h"
#include "reports/model/ReportDefinitionText.h"
#include "reports/model/ReportListboxClass.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

using namespace PageFixture;

namespace {

QString ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void WriteFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

int Count(const QList<ScriptedUIServices::Request>& requests, const QString& kind)
{
    int n = 0;
    for (const auto& r : requests)
        n += r.kind == kind;
    return n;
}

} // namespace

TEST(ReportsPageFiles, ExportAndImportOfDefinitions)
{
    UI().clear();
    QTemporaryDir dir;
    Page p;
    ccReports& r = p.page();
    QuorvantGlobals::DefaultDirectorySet(dir.path());
    p.Select(QStringLiteral("Season Batting"));
    p.list().SetSelected(p.RowOf(QStringLiteral("Box Score Batting")), true);
    const QStringList ids{p.list().Cell(p.RowOf("Season Batting"), 0),
                          p.list().Cell(p.RowOf("Box Score Batting"), 0)};
    const QString file = dir.filePath(QStringLiteral("Two.txt"));
    UI().texts = {file};
    p.window.saved = true;
    r.ExportReportsDialog();
    EXPECT_EQ(ReadFile(file), ReportDefinitionText::GetReportsAsText(p.db(), ids));
    EXPECT_EQ(ReadFile(file).count(ReportDefinitionText::kReportEnd), 2);
    EXPECT_EQ(Count(UI().requests, "ShowInFileManager"), 1);
    EXPECT_TRUE(p.window.saved);

    // A folder that refuses the file: the message names it, and no setting changes.
    UI().clear();
    const QString elsewhere = dir.filePath(QStringLiteral("Other"));
    QDir().mkpath(elsewhere);
    QuorvantGlobals::DefaultDirectorySet(elsewhere);
    UI().texts = {file + QStringLiteral("/inside/Refused.txt")};
    r.ExportReportsDialog();
    ASSERT_EQ(UI().messages().size(), 1);
    EXPECT_TRUE(UI().messages().first().contains("\"Refused.txt\""))
        << UI().messages().first().toStdString();
    EXPECT_EQ(Count(UI().requests, "ShowInFileManager"), 0);
    EXPECT_EQ(QuorvantGlobals::DefaultDirectory(), elsewhere);

    // Import of blocks 1 and 4 of the defaults adds exactly those, with new IDs.
    const QString defaults = p.sport->DefaultReports();
    const qint64 maxID = Value(p.db(), "SELECT MAX(ID) FROM Lists").toLongLong();
    const int before = p.list().ListCount();
    p.window.saved = true;
    r.ImportReport(defaults, QStringLiteral(",1,4,"));
    EXPECT_EQ(Rows(p.db(), "SELECT Name FROM Lists WHERE ID > ? ORDER BY ID", {maxID}),
              (QList<QStringList>{{"Season Batting"}, {"Box Score Batting"}}));
    EXPECT_EQ(p.list().ListCount(), before + 2);
    EXPECT_FALSE(p.window.saved);
    EXPECT_EQ(Value(p.db(), "SELECT COUNT(*) FROM ListFields WHERE ListID > ?", {maxID}),
              Value(p.db(), "SELECT COUNT(*) FROM ListFields WHERE ListID IN (?, ?)",
                    {ids[0].toLongLong(), ids[1].toLongLong()}));

    // The dialog imports every block of the chosen file.
    UI().clear();
    UI().texts = {file};
    r.ImportReportsDialog();
    EXPECT_EQ(p.list().ListCount(), before + 4);
    EXPECT_EQ(QuorvantGlobals::DefaultDirectory(), dir.path());

    // A value holding a separator cannot be carried: the export is refused naming the report.
    UI().clear();
    Exec(p.db(), "UPDATE Lists SET Name = 'Odd<!line#>Name' WHERE ID = ?", {ids[0].toLongLong()});
    p.page().LoadReportList();
    p.list().SetListIndex(p.RowOf(QStringLiteral("Odd<!line#>Name")));
    const QString refused = dir.filePath(QStringLiteral("Refused.txt"));
    UI().texts = {refused};
    r.ExportReportsDialog();
    ASSERT_EQ(UI().messages().size(), 1);
    EXPECT_EQ(UI().messages().first(),
              QStringLiteral("The report \"Odd<!line#>Name\" cannot be exported."));
    EXPECT_FALSE(QFile::exists(refused));
}

TEST(ReportsPageFiles, RestoreAndAddDefaultReports)
{
    UI().clear();
    Page p;
    ccReports& r = p.page();
    p.AddTextReport(QStringLiteral("Notes"), 3, QStringLiteral("Body"));
    Exec(p.db(), "UPDATE Lists SET Type = '1:4' WHERE Name = 'Player Game Log'");
    const auto grids = Rows(p.db(), "SELECT * FROM ListFields WHERE ListID IN (SELECT ID FROM "
                                    "Lists WHERE Type = -1) ORDER BY ID");
    const QStringList defaults = p.Names().mid(0, 6);

    UI().buttons = {kButtonCancel};
    r.RestoreDefaultReports();
    EXPECT_EQ(p.list().ListCount(), 7);
    EXPECT_TRUE(p.window.saved);

    UI().buttons = {kButtonAction};
    r.RestoreDefaultReports();
    EXPECT_EQ(p.Names(), defaults);
    EXPECT_EQ(Value(p.db(), "SELECT COUNT(*) FROM Lists WHERE Type > -1"), "6");
    EXPECT_EQ(Value(p.db(), "SELECT COUNT(*) FROM ListFields WHERE ListID NOT IN (SELECT ID FROM "
                            "Lists)"),
              "0");
    EXPECT_EQ(Rows(p.db(), "SELECT * FROM ListFields WHERE ListID IN (SELECT ID FROM Lists "
                           "WHERE Type = -1) ORDER BY ID"),
              grids);
    EXPECT_FALSE(p.window.saved);

    // Add Default Reports: the first and fourth rows picked and Add pressed.
    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<wAddDefaultReport*>(QApplication::activeModalWidget());
        if (!sheet) {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<wAddDefaultReport*>(top))
                    sheet = s;
        }
        ASSERT_TRUE(sheet);
        for (int i = 0; i < sheet->lbAdd->ListCount(); ++i)
            listed << sheet->lbAdd->Cell(i, 0);
        EXPECT_EQ(sheet->lbAdd->SelCount(), 0);
        sheet->lbAdd->SetSelected(0, true);
        sheet->lbAdd->SetSelected(3, true);
        sheet->bSave->click();
    });
    r.AddDefaultReports();
    EXPECT_EQ(listed, defaults);
    EXPECT_EQ(p.Names().count("Season Batting"), 2);
    EXPECT_EQ(p.Names().count("Box Score Batting"), 2);
    EXPECT_EQ(p.list().ListCount(), 8);
}

TEST(ReportsPageFiles, ExportOfTheShownReportByNameEnding)
{
    UI().clear();
    QTemporaryDir dir;
    Page p;
    ccReports& r = p.page();
    p.Select(QStringLiteral("Season Batting"));
    const QString tab = ListboxToText::ToTabDelimitedText(*r.lbReport);
    const QString spaced = ListboxToText::ToSpaceDelimitedText(*r.lbReport, 3);
    const QString incorrect = QStringLiteral(
        "Incorrect File Name. Be sure File Name has an extension associated with it (e.g. .htm). "
        "File was not saved.");
    struct Case {
        const char* name;
        QString written; // the file that ends up written, empty for none
        QString content;
        QString message;
    };
    const QList<Case> cases{
        {"Batting.txt", "Batting.txt", tab, {}},    {"Batting.XLS", "Batting.XLS", tab, {}},
        {"Batting.prn", "Batting.prn", spaced, {}}, {"Battingtxt", "Battingtxt", tab, {}},
        {"Batting.doc", {}, {}, incorrect},         {"Batting", {}, {}, incorrect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI().clear();
        QuorvantGlobals::DefaultDirectorySet(QString());
        UI().texts = {dir.filePath(QString::fromLatin1(c.name))};
        r.SaveReportAsAction();
        EXPECT_EQ(UI().requests.first().kind, QStringLiteral("Save"));
        if (c.written.isEmpty()) {
            EXPECT_EQ(UI().messages(), QStringList({c.message}));
            EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(c.name))));
            EXPECT_NE(QuorvantGlobals::DefaultDirectory(), dir.path());
        } else {
            EXPECT_EQ(ReadFile(dir.filePath(c.written)), c.content);
            EXPECT_TRUE(UI().messages().isEmpty());
            EXPECT_EQ(Count(UI().requests, "ShowInFileManager"), 1);
            EXPECT_EQ(QuorvantGlobals::DefaultDirectory(), dir.path());
        }
    }

    // MaxPreps: the companion file with ".txt", the replace prompt, Cancel keeps the old one.
    const QString chosen = dir.filePath(QStringLiteral("Team.maxpreps"));
    const QString companion = chosen + QStringLiteral(".txt");
    UI().clear();
    UI().texts = {chosen};
    r.SaveReportAsAction();
    const QString maxpreps = ReadFile(companion);
    EXPECT_TRUE(maxpreps.startsWith(ListboxToText::MaxPrepsIdentifier())) << maxpreps.toStdString();
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(Count(UI().requests, "Dialog") + Count(UI().requests, "Sheet"), 0);
    WriteFile(companion, QStringLiteral("old"));
    UI().clear();
    UI().texts = {chosen};
    UI().buttons = {kButtonCancel};
    r.SaveReportAsAction();
    EXPECT_EQ(UI().messages(),
              QStringList({"Team.maxpreps already exists. Do you want to replace it?"}));
    EXPECT_EQ(ReadFile(companion), QStringLiteral("old"));
    UI().clear();
    UI().texts = {chosen};
    UI().buttons = {kButtonAction};
    r.SaveReportAsAction();
    EXPECT_EQ(ReadFile(companion), maxpreps);

    // Text reports: their text in the text forms, and no MaxPreps file.
    p.AddTextReport(QStringLiteral("Notes"), 3, QStringLiteral("Line one\nLine two"));
    p.Select(QStringLiteral("Notes"));
    UI().clear();
    UI().texts = {dir.filePath(QStringLiteral("Notes.prn"))};
    r.SaveReportAsAction();
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("Notes.prn"))),
              QStringLiteral("Line one\nLine two"));
    UI().texts = {dir.filePath(QStringLiteral("Notes.maxpreps"))};
    r.SaveReportAsAction();
    EXPECT_EQ(UI().messages(), QStringList({"A text or link report cannot be saved as a MaxPreps "
                                            "file. File was not saved."}));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Notes.maxpreps.txt"))));
}

TEST(ReportsPageFiles, TheDialogsOfferAVisibleNameForAnyReportName)
{
    QTemporaryDir dir;
    Page p;
    ccReports& r = p.page();
    QuorvantGlobals::DefaultDirectorySet(dir.path());
    const qint64 id = p.AddTextReport(QStringLiteral("Статистика"), 3, QStringLiteral("Notes"));
    struct Case {
        const char* report;
        QString web; // what Save As offers
        QString definitions; // what Export offers
    };
    const QList<Case> cases{
        {"Season Batting", "SeasonBatting.html", "SeasonBatting.txt"},
        {"Статистика", QStringLiteral("report%1.html").arg(id),
         QStringLiteral("report%1.txt").arg(id)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        p.Select(QString::fromUtf8(c.report));
        UI().clear(); // no answer: both dialogs are cancelled
        r.SaveReportAsAction();
        r.ExportReportsDialog();
        ASSERT_EQ(UI().requests.size(), 2);
        EXPECT_EQ(QFileInfo(UI().requests[0].explanation).fileName(), c.web);
        EXPECT_EQ(QFileInfo(UI().requests[1].explanation).fileName(), c.definitions);
    }
}
