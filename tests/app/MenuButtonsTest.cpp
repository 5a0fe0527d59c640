// A menu item and the button of a page that runs the same command are offered together: the
// item is enabled exactly when the button is, whatever the page has chosen.
#include "AppFixture.h"

#include "menus/MenuBarMain.h"
#include "platform/Listbox.h"

#include <QAction>
#include <QStackedWidget>

namespace {

struct SameCommand {
    int page;
    const char* button;
    const char* item;
};

const SameCommand kSameCommands[] = {
    {0, "cAddPlayer", "PlayersNewPlayer"},          {0, "cRemovePlayer", "PlayersRemovePlayer"},
    {0, "bEditCols", "PlayersModifyRosterFields"},  {1, "cAddGame", "GamesAddGame"},
    {1, "cRemoveGame", "GamesRemoveGame"},          {1, "bEditGame", "GamesEditGame"},
    {1, "bEditCols", "GamesModifyGameFields"},      {1, "bAddBatStats", "GamesEditStats1"},
    {1, "bAddPitchStats", "GamesEditStats2"},       {2, "cAddReport", "ReportsAddReport"},
    {2, "cRemoveReport", "ReportsDeleteReport"},    {2, "bSaveAs", "ReportsSaveAs"},
    {2, "bCreateWebReport", "WebReportsCreateAll"}, {2, "bPreview", "WebReportsPreview"},
    {2, "bStyles", "WebReportsModifyStyles"},       {5, "bbImport", "FileImportFile"},
    {8, "bLoad", "FileImportiPhoneFile"},           {8, "bSave", "FileSaveiPhoneFile"},
};

} // namespace

class MenuButtons : public AppTest {};

TEST_F(MenuButtons, EveryMenuItemIsEnabledWhenTheButtonOfItsCommandIs)
{
    wMainWin* w = App::Instance().OpenFile(MakeSeasonFile(QStringLiteral("Herons.qrv")));
    ASSERT_TRUE(w);
    // As the file opens nothing is chosen; then a player, a game and a report are.
    for (const bool chosen : {false, true}) {
        for (const SameCommand& c : kSameCommands) {
            SCOPED_TRACE(std::string(c.item) + (chosen ? ", rows chosen" : ", nothing chosen"));
            w->GoToPanel(c.page, true);
            QWidget* page = w->ppMain->currentWidget();
            if (chosen)
                for (Listbox* list : page->findChildren<Listbox*>())
                    if (list->objectName() == QLatin1String("lbRoster") ||
                        list->objectName() == QLatin1String("lbGames") ||
                        list->objectName() == QLatin1String("lbReportsList"))
                        list->SetListIndex(0);
            w->RefreshMenus();
            QWidget* button = page->findChild<QWidget*>(QString::fromLatin1(c.button));
            QAction* item = w->MenuItem(QString::fromLatin1(c.item));
            ASSERT_TRUE(button && item);
            EXPECT_EQ(item->isEnabled(), button->isEnabled());
        }
    }
}
