// The iPhone page's load, save and import paths and the reload of the other pages' grids.
#include "db/QuorvantGlobals.h"
#include "grids/DatabaseListbox.h"
#include "iphone/ccImportiPhone.h"
#include "iphone/iPhoneImport.h"
#include "iphone/iPhoneTexts.h"
#include "iphone/iPhoneWriter.h"
#include "platform/FileTypes.h"
#include "platform/Listbox.h"
#include "platform/UIServices.h"
#include "window/MainWindowServices.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <algorithm>

// --- Loading ---

bool ccImportiPhone::ImportFromPlist(const QString& text)
{
    if (!db)
        return false;
    return ShowLoad(loader_.ImportFromPlist(*db, text));
}

bool ccImportiPhone::ShowLoad(const CompanionPlistLoader::Result& r)
{
    QWidget* parent = w ? w->Window() : window();
    if (!r.fileRead) {
        UIServices::Get().MsgBox(r.text, parent);
        return false;
    }
    // A load replaces both lists, so no row is left beside records of another file.
    ShowRows(*lbPlayers, r.players);
    ShowRows(*lbGames, r.games);
    switch (r.outcome) {
    case CompanionPlistLoader::Outcome::Loaded:
        return true;
    case CompanionPlistLoader::Outcome::NotLoaded:
        stStatus->setText(r.text);
        return false;
    case CompanionPlistLoader::Outcome::Message:
        UIServices::Get().MsgBox(r.text, parent);
        return false;
    }
    return false;
}

void ccImportiPhone::ShowRows(Listbox& list, const QList<CompanionRow>& rows)
{
    list.DeleteAllRows();
    for (const CompanionRow& r : rows)
        list.AddRow(QStringList{r.action, r.id, r.text2, r.text3, r.match});
}

void ccImportiPhone::LoadiPhonePlistFile()
{
    if (!db)
        return;
    const QString path = UIServices::Get().GetOpenFile(
        w->Window(), QStringLiteral("Select a PLIST File to Open"),
        QuorvantGlobals::DefaultDirectory(), FileTypes::Plist().DialogFilter());
    if (!path.isEmpty()) {
        const CompanionPlistLoader::Result r = loader_.LoadFile(*db, path);
        // A file that cannot be read changes nothing on the page.
        if (!r.fileRead) {
            ShowLoad(r);
            return;
        }
        if (ShowLoad(r))
            stStatus->setText(iPhoneTexts::Loaded());
    }
    EnableImportByRows();
}

void ccImportiPhone::EnableImportByRows()
{
    bImport->setEnabled(lbPlayers->ListCount() > 0 || lbGames->ListCount() > 0);
}

// --- Saving ---

void ccImportiPhone::SaveiPhoneDialog()
{
    if (!db)
        return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path =
        UIServices::Get().GetSaveFile(w->Window(), QStringLiteral("Save iPhone Plist File"),
                                      QDir(documents).filePath(iPhone::CompanionFileName(*db)),
                                      FileTypes::Plist().DialogFilter());
    if (path.isEmpty())
        return;
    SaveiPhonePlistFile(path);
}

bool ccImportiPhone::SaveiPhonePlistFile(const QString& path)
{
    if (!db)
        return false;
    const QString problem = iPhone::SaveiPhonePlistFile(*db, CompanionGrids::OfWindow(*w), path);
    if (problem.isEmpty())
        return true;
    UIServices::Get().MsgBox(problem, w->Window());
    return false;
}

// --- Importing ---

QList<CompanionImportItem> ccImportiPhone::ImportItems(const QList<XMLDictionary>& records,
                                                       const Listbox& list)
{
    QList<CompanionImportItem> items;
    const int n = std::min(int(records.size()), list.ListCount());
    for (int r = 0; r < n; ++r)
        items.append({records[r], list.Cell(r, 0), list.Cell(r, 4)});
    return items;
}

void ccImportiPhone::DoTheImport()
{
    if (!db)
        return;
    const QList<CompanionImportItem> players = ImportItems(loader_.Players(), *lbPlayers);
    const QList<CompanionImportItem> games = ImportItems(loader_.Games(), *lbGames);
    if (iPhoneImport::NeedsConfirmation(players, games)) {
        MessageDialogRequest ask;
        ask.icon = MessageDialogRequest::Icon::Stop;
        ask.message = iPhoneTexts::ConfirmUnmatchedUpdate();
        ask.actionCaption = QStringLiteral("Yes");
        ask.cancelCaption = QStringLiteral("No");
        ask.parent = w->Window();
        if (UIServices::Get().ShowMessageDialog(ask) != kButtonAction) {
            stStatus->setText(iPhoneTexts::ImportCancelled());
            return;
        }
    }

    iPhoneImport import;
    const iPhoneImport::Outcome out = import.DoTheImport(*db, players, games);
    // The imported statistics show on the stats page too.
    UpdateImportedTable(QStringLiteral("Games"));
    UpdateImportedTable(QStringLiteral("Players"));
    UpdateImportedTable(QStringLiteral("Stats"));
    lbGames->DeleteAllRows();
    lbPlayers->DeleteAllRows();

    stStatus->setText(out.statusText);
    if (!out.errorText.isEmpty()) {
        taError->setPlainText(out.errorText);
        taError->show();
    }
}

void ccImportiPhone::UpdateImportedTable(const QString& table)
{
    if (!w)
        return;
    for (DatabaseListbox* grid : w->GridsOf(table))
        if (grid)
            grid->UpdateList();
}
