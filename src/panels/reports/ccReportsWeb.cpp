// The web pages of the reports page: the page of the shown report, the page set, the preview,
// the style window and the template editor. The pages are made by the functions of src/web;
// this file only hands them the page's reports, chooser and Preferences boxes.
#include "app/MainWindowServices.h"
#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "panels/reports/DBpopupClass.h"
#include "panels/reports/VQPrintTextArea.h"
#include "panels/reports/ccReports.h"
#include "platform/Listbox.h"
#include "platform/RecordSet.h"
#include "platform/UIServices.h"
#include "reports/model/ReportListboxClass.h"
#include "web/WebPageBuilder.h"
#include "web/WebPageSet.h"
#include "web/WebPreview.h"
#include "web/WebReportMenus.h"
#include "web/WebTemplates.h"
#include "web/wCSS.h"
#include "web/wTemplateEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

const QString kWebFolder = QStringLiteral("Web Reports AbsolutePath");

// A Preferences box of the window as it stands now, or the file's setting where the window has
// no such box.
bool preference(const ccReports& page, const char* box, const QString& setting)
{
    QWidget* window = page.w ? page.w->Window() : nullptr;
    if (auto* check = window ? window->findChild<QCheckBox*>(QLatin1String(box)) : nullptr)
        return check->isChecked();
    return setting.isEmpty() || DatabaseGlobals::GetVariableBool(*page.db, setting, true);
}

QList<WebReportMenus::ReportRow> reportRows(const ccReports& page)
{
    const Listbox& list = *page.lbReportsList;
    QList<WebReportMenus::ReportRow> rows;
    for (int r = 0; r < list.ListCount(); ++r)
        rows << WebReportMenus::ReportRow{DatabaseGlobals::TextToInteger(list.Cell(r, 0)),
                                          list.CellCheck(r, 1), list.Cell(r, 2), list.Cell(r, 3),
                                          DatabaseGlobals::TextToInteger(list.Cell(r, 4))};
    return rows;
}

// The players' or games' IDs of a chooser of that type, in the chooser's order.
QList<qint64> popupIDs(ccReports& page, int type)
{
    QList<qint64> ids;
    auto rs = page.GetPopupMenuRecordSet(type);
    for (; rs && !rs->AtEnd(); rs->MoveNext())
        ids << rs->IdxField(1).IntegerValue();
    return ids;
}

// The reports page as the page set walks it: selecting a row or a chooser entry shows that
// report or sub-report, exactly as the user's choice does.
class ReportsPageSite : public WebSiteSource {
public:
    explicit ReportsPageSite(ccReports& page) : page_(page) {}

    int ReportCount() override { return page_.lbReportsList->ListCount(); }
    QString ReportName(int row) override { return page_.lbReportsList->Cell(row, 2); }
    bool ReportIsSelected(int row) override { return page_.ReportIsSelected(row); }
    int SelectedReport() override { return page_.lbReportsList->ListIndex(); }
    void SelectReport(int row) override { page_.lbReportsList->SetListIndex(row); }
    bool ReportHasSubReports() override { return page_.ReportHasSubReports(); }
    int SubReportCount() override { return page_.dbmenu->count(); }
    int SubReportPosition() override { return page_.dbmenu->ListIndex(); }
    void SelectSubReport(int position) override { page_.dbmenu->SetListIndex(position); }
    QString PageName() override { return page_.GetReportName(); }
    QString CreatePage() override { return page_.CreateWebReport(page_.GetReportType()); }

private:
    ccReports& page_;
};

} // namespace

QString ccReports::CreateWebReport(qint64 reportType)
{
    if (!db)
        return QString();
    WebPageBuilder::PageContent page;
    page.body = reportType <= 2 ? lbReport->CreateHTML(0, -1) : efReport->toPlainText();
    page.body += CreateNextWebReport();

    const int row = lbReportsList->ListIndex();
    WebPageBuilder::PagePreferences preferences;
    preferences.showDate = preference(*this, "cbDisplayReportDate", "Display Report Date");
    preferences.showTime = preference(*this, "cbDisplayReportTime", "Display Report Time");
    preferences.showTitle = preference(*this, "cbDisplayReportTitle", "Display Report Title");
    // The box is on in the window's design and not restored; nothing reads its setting.
    preferences.sortable = preference(*this, "cbSortableTables", QString());
    WebPageBuilder::AddPreferenceAndStyleStrings(
        page, *db, preferences, row >= 0 ? lbReportsList->Cell(row, 2) : QString());

    const QList<WebReportMenus::ReportRow> rows = reportRows(*this);
    // The players' and the games' IDs, read once for all the reports of that type.
    QHash<int, QList<qint64>> ids;
    page.reportMenu = WebReportMenus::ReportMenu(rows, row, [&](int r) {
        const int type = WebReportMenus::TypeNumber(rows[r].type);
        QString body;
        if (type == 4) {
            auto rs = db->SQLSelect(QStringLiteral("SELECT sqlSelect FROM Lists WHERE ID = ?"),
                                    {rows[r].id});
            body = rs && !rs->AtEnd() ? rs->IdxField(1).StringValue() : QString();
        }
        if (WebReportMenus::HasSubReports(type) && !ids.contains(type))
            ids.insert(type, popupIDs(*this, type));
        return WebReportMenus::ReportLink(type, rows[r].name, body, ids.value(type),
                                          WebReportMenus::PopupPosition(rows[r].type));
    });
    QList<WebReportMenus::PopupEntry> entries;
    if (ReportHasSubReports())
        for (int i = 0; i < dbmenu->count() && i < dbmenu->link.size(); ++i)
            entries << WebReportMenus::PopupEntry{dbmenu->itemText(i), dbmenu->link[i]};
    page.subreportMenu =
        WebReportMenus::SubreportMenu(int(GetReportType()), entries, dbmenu->ListIndex());
    return WebPageBuilder::BuildPage(WebTemplates::StoredTemplate(*db), page);
}

QString ccReports::CreateNextWebReport()
{
    const int first = lbReportsList->ListIndex();
    const int position = dbmenu->ListIndex();
    const QList<int> grouped = WebReportMenus::GroupedRows(reportRows(*this), first);
    if (grouped.isEmpty())
        return QString();
    QString result;
    for (int row : grouped) {
        lbReportsList->SetListIndex(row);
        // A grouped player or game report is taken at the first report's position.
        if (ReportHasSubReports())
            dbmenu->SetListIndex(position);
        const QString content =
            GetReportType() <= 2 ? lbReport->CreateHTML(0, -1) : efReport->toPlainText();
        result += WebPageBuilder::GroupedReport(lbReportsList->Cell(row, 2), content);
    }
    lbReportsList->SetListIndex(first);
    return result;
}

bool ccReports::CreateAllWebReports(bool showInFinder, const QString& givenFolder)
{
    if (!db || !w)
        return false;
    QString folder = givenFolder;
    if (folder.isEmpty()) {
        QString start =
            DatabaseGlobals::GetVariable(*db, kWebFolder,
                                         QDir::toNativeSeparators(QStandardPaths::writableLocation(
                                             QStandardPaths::DocumentsLocation)));
        if (!QFileInfo(QDir::fromNativeSeparators(start)).isDir())
            start = QuorvantGlobals::DefaultDirectory();
        folder = UIServices::Get().SelectFolder(
            w->Window(), QStringLiteral("Choose a Folder to Save the Web Files"), start);
        if (folder.isEmpty())
            return false;
        // Only a folder the user chose is remembered, never a staging folder an upload gave.
        DatabaseGlobals::SetVariable(*db, kWebFolder, QDir::toNativeSeparators(folder));
    }
    WebPageSetResult result;
    {
        HiddenWhileWorking hidden(*this);
        auto progress = UIServices::Get().BeginProgress(QStringLiteral("Saving..."), 0, nullptr);
        ReportsPageSite site(*this);
        result = WriteWebPageSet(site, folder, progress.get());
        if (showInFinder)
            UIServices::Get().ShowInFileManager(folder);
        if (progress)
            progress->End();
    }
    if (!result.complete())
        QuorvantGlobals::MsgBoxVQ(result.Message(folder), w->Window());
    return result.complete();
}

void ccReports::PreviewReport()
{
    if (!db || lbReportsList->ListIndex() < 0)
        return;
    const qint64 type = GetReportType();
    QWidget* parent = w ? w->Window() : nullptr;
    if (type == 4) {
        WebPreview::ShowAddress(*db, WebPreview::LinkAddress(efReport->toPlainText()), parent);
        return;
    }
    WebPreview::ShowPage(*db, CreateWebReport(type), WebPreview::kCannotLaunch, parent);
}

void ccReports::ModifyStylesAction(const QString&)
{
    if (w)
        wCSS::ModifyStylesAction(*w);
}

bool ccReports::ShowFilesInFinder() const
{
    return preference(*this, "cbShowFiles", QStringLiteral("Show Files in Finder"));
}

bool ccReports::WebReportsCreateAll()
{
    // The menu command may come from another page: the reports page shows while the set is built.
    if (w)
        w->GoToPanel(2, true);
    CreateAllWebReports(ShowFilesInFinder());
    return true;
}

bool ccReports::WebReportsPreview()
{
    PreviewReport();
    return true;
}

bool ccReports::ReportsEditTemplates()
{
    // An ordinary window of its own, closed (and deleted) by the user.
    if (w)
        (new wTemplateEdit(*w))->show();
    return true;
}
