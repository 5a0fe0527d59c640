// Testing formulas, validating a report and saving it.
#include "panels/editor/ccAddReport.h"

#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/Listbox.h"
#include "platform/RecordSet.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QString kMakersSite = QStringLiteral("https://www.quorvant.com");

} // namespace

QString ccAddReport::ReportIsValid()
{
    if (!report || report->Name.isEmpty())
        return QStringLiteral("Report Name is required");
    bool valid = true;
    for (qsizetype i = report->Fields.size() - 1; i >= 0; --i) {
        const ListFieldsClass& f = *report->Fields[i];
        if (!ListClass::RunFormulaTest(*db, f.colExpression) || f.aliasName.isEmpty())
            valid = false;
    }
    return valid ? QString()
                 : QStringLiteral(
                       "One or more fields do not have correct syntax in the 'Result' field.");
}

QString ccAddReport::TextAreaDefaultBody()
{
    return QStringLiteral(
               "{ Type or paste the custom report contents here. HTML is preferred if exporting "
               "this report to the Web... To change the report name, double-click on the report "
               "on the \"Available Reports\" list to the left }") +
           QLatin1Char('\r');
}

QString ccAddReport::LinkDefaultBody()
{
    const QString cr(QLatin1Char('\r'));
    return kMakersSite + cr + cr +
           QStringLiteral("Enter an appropriate URL which begins with \"http://\" or \"https://\" "
                          "in this field. Only the first line will be used for the link. "
                          "Additional lines (like this one) will be ignored.") +
           cr + cr +
           QStringLiteral("For example, if you selected this report from the popup menu from a "
                          "created web page (after you build a Website), it would take you to "
                          "the link entered in the first line (e.g. ") +
           kMakersSite + QLatin1Char(')');
}

bool ccAddReport::SaveReport(bool keepPopupSelection)
{
    if (!report || !db)
        return false;
    UpdateFieldOrders();
    const QString invalid = ReportIsValid();
    reportStatus->setText(invalid);
    if (!invalid.isEmpty())
        return false;

    if (report->Type == 3) {
        if (report->sqlSelect.isEmpty())
            report->sqlSelect = TextAreaDefaultBody();
    } else if (report->Type == 4) {
        if (report->sqlSelect.isEmpty())
            report->sqlSelect = LinkDefaultBody();
    } else {
        if (report->Fields.isEmpty()) {
            reportStatus->setText(QStringLiteral("Report must have at least one field"));
            return false;
        }
        // Building the SELECT puts the fields in column order; the rows keep naming theirs.
        const QList<ListClass::FieldRef> shown = rowFields();
        const QString error = report->CreateSQLSelectStatement();
        renumberFieldRows(shown);
        if (!error.isEmpty()) {
            reportStatus->setText(reportStatus->text() + QStringLiteral("; ") + error);
            return false;
        }
    }

    // The stored report is replaced as one unit: the old rows go only when the new ones are in.
    bool stored = false;
    {
        DatabaseTransaction unit(*db);
        auto existing = db->SQLSelect(QStringLiteral("SELECT ID FROM Lists WHERE ID = ?"),
                                      {QVariant(report->ID)});
        const bool replacing = existing && !existing->AtEnd();
        existing.reset();
        if (replacing)
            report->DeleteFromDatabase(*db);
        stored = !unit.Failed() && report->AddToDatabase(*db) && !unit.Failed() && unit.Commit();
    }
    if (!stored) {
        reportStatus->setText(QStringLiteral(
            "The report could not be saved. The report as it was saved before is unchanged."));
        return false;
    }

    const int shown = pmEditReports->currentIndex();
    PopulateReportsPopup();
    const bool was = loading;
    loading = true;
    if (keepPopupSelection)
        pmEditReports->setCurrentIndex(shown);
    loading = was;
    return true;
}
