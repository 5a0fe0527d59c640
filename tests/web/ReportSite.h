#pragma once

// A small team's web site for tests: twelve players, two games and five reports stored through
// the report model, and the reports page as far as the page set and the pages need it, made
// of the real report view, the page builder and the menus.
#include "platform/Database.h"
#include "reports/model/ReportListboxClass.h"
#include "web/WebPageBuilder.h"
#include "web/WebPageSet.h"
#include "web/WebReportMenus.h"

#include <QList>
#include <QString>
#include <memory>

namespace ReportSite {

// The team: players 1 to 12 (one of them "de Silva"), games 1 and 2, and the reports Batting
// (overall, with totals, grouped with Pitching), Pitching, Game Log (per player, last shown at
// popup position 2), Notes (text) and Old (overall, not shown).
std::unique_ptr<Database> CreateTeam();

class Site : public WebSiteSource {
public:
    explicit Site(Database& db);

    int ReportCount() override { return int(rows_.size()); }
    QString ReportName(int row) override { return rows_[row].name; }
    bool ReportIsSelected(int row) override;
    int SelectedReport() override { return selected_; }
    void SelectReport(int row) override;
    bool ReportHasSubReports() override;
    int SubReportCount() override { return int(popupIDs_.size()); }
    int SubReportPosition() override { return position_; }
    void SelectSubReport(int position) override;
    QString PageName() override;
    QString CreatePage() override;

    WebPageBuilder::PagePreferences preferences;

private:
    int shownType() const;
    QString shownContent();
    void loadPopup(int type, QList<qint64>& ids, QStringList& texts) const;

    Database& db_;
    QList<WebReportMenus::ReportRow> rows_;
    int selected_ = -1;
    QList<qint64> popupIDs_;
    QStringList popupTexts_;
    int position_ = -1;
    QString text_;
    ReportListboxClass view_;
};

} // namespace ReportSite
