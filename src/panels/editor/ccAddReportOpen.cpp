// Opening a report in the editor, switching between reports, the unsaved state, the toolbar
// while editing and leaving the editor.
#include "panels/editor/ccAddReport.h"

#include "controls/AutoButton.h"
#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "db/ListboxGlobals.h"
#include "platform/Database.h"
#include "platform/Listbox.h"
#include "platform/RecordSet.h"
#include "platform/ResourceFiles.h"
#include "platform/UIServices.h"
#include "sports/SportInterface.h"
#include "window/MainWindowServices.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolBar>

namespace {

const QString kDontWarn = QStringLiteral("Dont Display Warning for Saving Report");

qint64 TagOf(const QComboBox* menu, int row)
{
    bool ok = false;
    const qint64 id = menu->itemData(row).toString().toLongLong(&ok);
    return ok ? id : -1;
}

// A flag set for the life of a scope, put back as it was afterwards.
class Loading {
public:
    explicit Loading(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Loading() { flag_ = was_; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

// --- Entering ---

void ccAddReport::EditReport(qint64 listID, int fieldRow)
{
    if (!db)
        return;
    // A report already open with changes is not given up without asking.
    if (editing_ && HasUnsavedChanges() && !saveBeforeLeaving()) {
        if (parts.goToPanel)
            parts.goToPanel(3, true);
        return;
    }
    SetSaveTo(true);
    PopulateReportsPopup();
    // The chooser was filled afresh: no row of it has been chosen yet.
    currentSelection = -1;
    SelectReportsPopup(listID);
    if (fieldRow >= 0 && fieldRow < lbReportFields->ListCount())
        lbReportFields->SetListIndex(fieldRow);
    pmEditReports->setFocus(Qt::OtherFocusReason);
    if (parts.goToPanel) {
        parts.goToPanel(3, true);
        // A page that was hidden takes the focus only once it is shown.
        pmEditReports->setFocus(Qt::OtherFocusReason);
    }
    SetSaveTo(listID != -1);
    update();
}

void ccAddReport::PopulateReportsPopup()
{
    // Filling the chooser selects nothing, so no report is loaded by it.
    const QSignalBlocker quiet(pmEditReports);
    pmEditReports->clear();
    if (db) {
        auto rs =
            db->SQLSelect(QStringLiteral("SELECT Name, ID FROM Lists WHERE Type > -1 ORDER BY "
                                         "listOrder"));
        if (rs)
            DatabaseGlobals::PopulatePopupMenu(*pmEditReports, *rs);
    }
    pmEditReports->setCurrentIndex(-1);
}

void ccAddReport::SelectReportsPopup(qint64 listID)
{
    for (int i = 0; i < pmEditReports->count(); ++i) {
        if (TagOf(pmEditReports, i) == listID) {
            pmEditReports->setCurrentIndex(i);
            return;
        }
    }
    EditReportComplete(-1);
    Loading scope(loading);
    pmEditReports->setCurrentIndex(pmEditReports->count() - 1);
    efReportName->setText(report->Name);
    efReportName->setFocus(Qt::OtherFocusReason);
}

void ccAddReport::appendPopupRow(const QString& text, qint64 id)
{
    const QSignalBlocker quiet(pmEditReports);
    const int shown = pmEditReports->currentIndex();
    pmEditReports->addItem(text, QString::number(id));
    pmEditReports->setCurrentIndex(shown);
}

void ccAddReport::EditReportComplete(qint64 listID)
{
    if (!db)
        return;
    ManageToolbar(true);
    populateFromTable(*lbPlayers, QStringLiteral("Players"));
    populateFromTable(*lbGames, QStringLiteral("Games"));
    populateFromTable(*lbStats, QStringLiteral("Stats"));
    lbReportFields->DeleteAllRows();
    // A formula's test result belongs to the report it was tested in.
    fieldStatus->clear();

    if (listID == -1) {
        SetupNewReport();
        appendPopupRow(report->Name, report->ID);
        return;
    }
    auto loaded = std::make_unique<ListClass>(db);
    if (!loaded->CreateFromDatabase(*db, listID)) {
        SetupNewReport();
        return;
    }
    report = std::move(loaded);
    field.reset();

    cbGroupWithNext->setChecked(report->groupWithNext == 1);
    setReportType(report->Type);
    if (report->Type <= 2) {
        QString addOns = report->sqlAddOns;
        addOns.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        addOns.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        efSqlAddons->setPlainText(addOns);
        cbTotals->setChecked(report->usingTotals);
        lbReportFields->DeleteAllRows();
        for (int i = 0; i < report->Fields.size(); ++i) {
            const ListFieldsClass& f = *report->Fields[i];
            lbReportFields->AddRow({QString::number(i), QString(), f.aliasName,
                                    QString::number(f.Alignment), f.colWidth});
            lbReportFields->SetCellCheck(i, 1, f.Show);
        }
    } else {
        efSqlAddons->clear();
    }
    ListboxGlobals::FitColumnsToText(*lbReportFields, QStringLiteral("Percentage"));
    lbReportFields->viewport()->update();
    SetSaveTo(true);
}

void ccAddReport::SetupNewReport()
{
    report = std::make_unique<ListClass>(db);
    field.reset();
    if (auto rs = db->SQLSelect(QStringLiteral("SELECT Max(ID), Max(listOrder) FROM Lists"));
        rs && !rs->AtEnd()) {
        report->ID = rs->IdxField(1).IntegerValue() + 1;
        report->listOrder = rs->IdxField(2).IntegerValue() + 1;
    } else {
        report->ID = 1;
        report->listOrder = 1;
    }
    report->Name = QStringLiteral("New Report");
    cbTotals->setChecked(false);
    cbGroupWithNext->setChecked(false);
    setReportType(0);
    efSqlAddons->clear();
}

void ccAddReport::setReportType(qint64 type)
{
    const int index = type >= 0 && type < puReportType->count() ? int(type) : 0;
    // Choosing the item shown already raises no change; the type still has to take effect.
    if (puReportType->currentIndex() == index)
        puReportType_Change();
    else
        puReportType->setCurrentIndex(index);
}

void ccAddReport::populateFromTable(Listbox& list, const QString& table)
{
    if (!db)
        return;
    if (auto schema = db->FieldSchema(table))
        DatabaseGlobals::PopulateListFromSchema(list, *schema);
}

// --- The chooser ---

void ccAddReport::pmEditReports_Change()
{
    const int t = pmEditReports->currentIndex();
    if (loading || t < 0 || t == currentSelection || !db)
        return;
    // Unsaved changes are saved first, or the chooser goes back and they stay.
    if (HasUnsavedChanges() && !saveBeforeLeaving()) {
        reselectLoadedReport();
        return;
    }
    currentSelection = t;
    EditReportComplete(TagOf(pmEditReports, t));
    {
        Loading scope(loading);
        efReportName->setText(report ? report->Name : QString());
    }
    lbReportFields->setFocus(Qt::OtherFocusReason);
    if (lbReportFields->ListCount() > 0) {
        lbReportFields->SetListIndex(0);
    } else {
        efReportName->setFocus(Qt::OtherFocusReason);
        efReportName->selectAll();
    }
}

void ccAddReport::reselectLoadedReport()
{
    int row = currentSelection;
    // A report not stored yet has no chosen row of its own: its row carries its ID.
    if (report)
        for (int i = 0; i < pmEditReports->count(); ++i)
            if (TagOf(pmEditReports, i) == report->ID)
                row = i;
    Loading scope(loading);
    pmEditReports->setCurrentIndex(row);
}

bool ccAddReport::saveBeforeLeaving()
{
    if (!HasUnsavedChanges() || !report)
        return true;
    if (!DatabaseGlobals::GetVariableBool(*db, kDontWarn, false)) {
        PromptSheetRequest spec;
        spec.message = QStringLiteral(
            "The report has been modified and will now be saved. Would you like to continue?");
        spec.actionCaption = QStringLiteral("Yes");
        spec.cancelCaption = QStringLiteral("Cancel");
        spec.cancelVisible = true;
        spec.alternateVisible = false;
        spec.checkBoxVisible = true;
        spec.checkBoxCaption = QStringLiteral("Always Save. Don't show this dialog again.");
        spec.parent = w ? w->Window() : window();
        const PromptSheetResult answer = UIServices::Get().ShowPromptSheet(spec);
        if (answer.button != kButtonAction)
            return false;
        DatabaseGlobals::SetVariableBool(*db, kDontWarn, answer.checked);
    }
    if (!SaveReport(true))
        return false;
    SetSaveTo(true);
    return true;
}

void ccAddReport::cCancel_Action()
{
    if (!report)
        return;
    const int row = pmEditReports->currentIndex();
    EditReportComplete(row >= 0 ? TagOf(pmEditReports, row) : report->ID);
    {
        Loading scope(loading);
        efReportName->setText(report->Name);
    }
    SetSaveTo(true);
}

void ccAddReport::cSave_Action()
{
    if (SaveReport(true))
        SetSaveTo(true);
}

// --- State ---

void ccAddReport::SetSaveTo(bool saved)
{
    if (loading)
        return;
    cSave->Enable(!saved);
    cCancel->Enable(!saved);
}

bool ccAddReport::HasUnsavedChanges() const
{
    return cSave->isEnabled();
}

void ccAddReport::EnableFields(bool enabled)
{
    gbFields->setEnabled(enabled);
    lbFavorites->setEnabled(enabled);
    lbPlayers->setEnabled(enabled);
    lbGames->setEnabled(enabled);
    lbStats->setEnabled(enabled);
}

bool ccAddReport::CommandEnabled(const QString& itemName) const
{
    return editing_ &&
           (itemName.compare(QLatin1String("editReportSave"), Qt::CaseInsensitive) == 0 ||
            itemName.compare(QLatin1String("editReportCancel"), Qt::CaseInsensitive) == 0);
}

// --- The report's settings ---

void ccAddReport::efReportName_TextChange()
{
    if (loading || !report)
        return;
    report->Name = efReportName->text();
    SetSaveTo(false);
}

void ccAddReport::puReportType_Change()
{
    const int type = puReportType->currentIndex();
    if (type < 0)
        return;
    if (report)
        report->Type = type;
    SetSaveTo(false);
    if (type <= 2) {
        QString favourites;
        if (SportInterface* sport = w ? w->Sport() : nullptr)
            favourites = type == 0   ? sport->kCommonOverall()
                         : type == 1 ? sport->kCommonPlayer()
                                     : sport->kCommonGame();
        favourites.replace(QLatin1String("\r\n"), QLatin1String("\r"));
        favourites.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        if (db)
            favourites = DatabaseGlobals::GetVariable(
                *db, QStringLiteral("Favorites ") + puReportType->itemText(type), favourites);
        FillFavoritesList(favourites);
        cbTotals->setEnabled(true);
        cbGroupWithNext->setEnabled(true);
        cAddField->Enable(true);
        efSqlAddons->setEnabled(true);
        stAddon->setEnabled(true);
        return;
    }
    cbTotals->setChecked(false);
    cbTotals->setEnabled(false);
    cAddField->Enable(false);
    efSqlAddons->setEnabled(false);
    stAddon->setEnabled(false);
    lbFavorites->DeleteAllRows();
    if (type == 4) {
        cbGroupWithNext->setChecked(false);
        cbGroupWithNext->setEnabled(false);
    }
}

void ccAddReport::cbTotals_Action()
{
    if (!report)
        return;
    report->usingTotals = cbTotals->isChecked();
    SetSaveTo(false);
}

void ccAddReport::cbGroupWithNext_Action()
{
    if (!report)
        return;
    report->groupWithNext = cbGroupWithNext->isChecked() ? 1 : 0;
    SetSaveTo(false);
}

void ccAddReport::efSqlAddons_TextChange()
{
    if (replacingQuotes_)
        return;
    replaceSmartQuotes(efSqlAddons);
    if (!report)
        return;
    QString text = efSqlAddons->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    report->sqlAddOns = text;
    SetSaveTo(false);
}

void ccAddReport::replaceSmartQuotes(QPlainTextEdit* area)
{
    const QString text = area->toPlainText();
    const QString plain = Globals::ReplaceSmartQuotes(text);
    if (plain == text)
        return;
    // Character for character, so the caret and the selection stay where they were.
    replacingQuotes_ = true;
    QTextCursor c(area->document());
    c.beginEditBlock();
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == plain[i])
            continue;
        c.setPosition(i);
        c.setPosition(i + 1, QTextCursor::KeepAnchor);
        c.insertText(QString(plain[i]));
    }
    c.endEditBlock();
    replacingQuotes_ = false;
}

// --- The toolbar while editing ---

void ccAddReport::ManageToolbar(bool editing)
{
    // The editor's own flag, not the page shown, tells whether the toolbar is in editing
    // mode: a page switched to by a menu leaves the remembered states as they are.
    if (editing == editing_)
        return;
    editing_ = editing;
    QToolBar* bar = parts.toolbar;
    if (editing) {
        toolbarItemState.clear();
        if (!bar)
            return;
        for (QAction* item : bar->actions()) {
            toolbarItemState << item->isEnabled();
            item->setEnabled(false);
        }
        QAction* separator = bar->addSeparator();
        auto button = [bar](const char* name, const QString& caption, const char* picture) {
            auto* a = new QAction(caption, bar);
            a->setObjectName(QLatin1String(name));
            const QPixmap pm = ResourceFiles::Picture(QLatin1String(picture));
            if (!pm.isNull())
                a->setIcon(QIcon(pm));
            bar->addAction(a);
            return a;
        };
        QAction* back = button("editReportCancel", QStringLiteral("Go Back"), "GoBack.bmp");
        QAction* save = button("editReportSave", QStringLiteral("Save && Return"), "save.bmp");
        editorItems_ = {separator, back, save};
        return;
    }
    if (bar) {
        for (QAction* item : editorItems_) {
            bar->removeAction(item);
            if (item && item->parent() == bar)
                item->deleteLater();
        }
        const QList<QAction*> items = bar->actions();
        for (int i = 0; i < items.size() && i < toolbarItemState.size(); ++i)
            items[i]->setEnabled(toolbarItemState[i]);
    }
    editorItems_.clear();
    toolbarItemState.clear();
}

// --- Leaving ---

void ccAddReport::SaveReportAndReturn()
{
    if (SaveReport(true))
        CleanUp();
}

void ccAddReport::CleanUp()
{
    ManageToolbar(false);
    report.reset();
    field.reset();
    lbReportFields->DeleteAllRows();
    {
        const QSignalBlocker quiet(pmEditReports);
        pmEditReports->clear();
    }
    currentSelection = -1;
    if (parts.reloadReportList)
        parts.reloadReportList();
    if (w)
        w->SetSaved(false);
    if (parts.goToPanel)
        parts.goToPanel(2, false);
}
