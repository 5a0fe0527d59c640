#include "reports/model/ReportListboxClass.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "db/ListboxGlobals.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/FieldType.h"
#include "platform/NumberFormat.h"
#include "platform/RecordSet.h"
#include "platform/SqlText.h"
#include "platform/UIServices.h"
#include "platform/WidthExpression.h"
#include "reports/model/ListClass.h"
#include "reports/model/ListboxToText.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString kLink = QStringLiteral("#link#");
const QString kDashes = QStringLiteral("--");
const QString kUnion = QStringLiteral(" UNION ");
const QString kSortablePrefix = QStringLiteral("class= sortable  id= unique_1 ");
// Widths in points become shares of a table this wide.
constexpr double kReferenceWidth = 900;

// An attribute value goes between double quotes: nothing in it may end the quotes or the tag.
QString attribute(const QString& value)
{
    return value.toHtmlEscaped();
}

// The framework's Val: the number a text starts with, 0 when there is none.
double val(const QString& text)
{
    return SqlText::LeadingNumber(text);
}

} // namespace

const QString ReportListboxClass::kQueryStoppedMessage =
    QStringLiteral("The report could not be shown. ");

const QString ReportListboxClass::kQueryFailedMessage = QStringLiteral(
    "Report appears to contain deleted database fields.\n\n"
    "Delete the report or edit the report and remove references to the fields which are "
    "causing this error.\n"
    "Error message: ");

ReportListboxClass::ReportListboxClass(QWidget* parent) : PrintListbox(parent)
{
    // Any change of the cells, their order or the columns makes the sort keys stale.
    QAbstractItemModel* m = model();
    connect(m, &QAbstractItemModel::dataChanged, this, [this] { DropSortKeys(); });
    connect(m, &QAbstractItemModel::rowsInserted, this, [this] { DropSortKeys(); });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { DropSortKeys(); });
    connect(m, &QAbstractItemModel::rowsMoved, this, [this] { DropSortKeys(); });
    connect(m, &QAbstractItemModel::columnsInserted, this, [this] { DropSortKeys(); });
    connect(m, &QAbstractItemModel::columnsRemoved, this, [this] { DropSortKeys(); });
    connect(m, &QAbstractItemModel::layoutChanged, this, [this] { DropSortKeys(); });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { DropSortKeys(); });
}

ReportListboxClass::~ReportListboxClass()
{
    // The table empties its model as it goes, after this part of the object is gone.
    disconnect(model(), nullptr, this, nullptr);
}

// --- Showing a report ---

std::unique_ptr<RecordSet> ReportListboxClass::GetListFieldsRecordSet(const QString& reportListID)
{
    if (!db)
        return nullptr;
    return db->SQLSelect(QStringLiteral("SELECT Show, colExpression, aliasName, Alignment, "
                                        "colWidth, fieldOrder, Format FROM ListFields "
                                        "WHERE ListID=") +
                         reportListID + QStringLiteral(" ORDER BY fieldOrder"));
}

void ReportListboxClass::ShowReport(qint64 reportListID, qint64 chosenID)
{
    listID = Globals::Str(reportListID);
    ColumnFormat.clear();
    aliases_.clear();
    DropSortKeys();
    if (!db)
        return;

    {
        auto fields = GetListFieldsRecordSet(listID);
        const int n = fields ? fields->RecordCount() : 0;
        SetColumnCount(n);
        // No sort direction of the report shown before stays behind: a first heading click
        // sorts ascending.
        SetSortedColumn(-1);
        for (int c = 0; c < n; ++c)
            SetColumnSortDirection(c, 0);
        Listbox::SetColumnWidths(QString()); // no width of the previous report stays behind
        for (int c = 0; fields && !fields->AtEnd(); fields->MoveNext(), ++c) {
            const bool show = fields->Field(QStringLiteral("Show")).BooleanValue();
            SetColumnAlignment(c, int(fields->Field(QStringLiteral("Alignment")).IntegerValue()));
            ColumnFormat << fields->Field(QStringLiteral("Format")).StringValue();
            aliases_ << fields->Field(QStringLiteral("aliasName")).StringValue();
            SetColumnUserResizable(c, show);
            SetColumnWidthExpression(c,
                                     show ? fields->Field(QStringLiteral("colWidth")).StringValue()
                                          : QStringLiteral("0"));
        }
    }

    QString sql;
    {
        auto list = db->SQLSelect(
            QStringLiteral("SELECT sqlSelect, sortCol, sortDir FROM Lists WHERE ID = ") + listID);
        if (!list || list->AtEnd()) {
            // No such report: nothing to run, and nothing of another report may stay.
            ShowFailedColumns();
            return;
        }
        sql = list->Field(QStringLiteral("sqlSelect")).StringValue();
        SetSortedColumn(int(list->Field(QStringLiteral("sortCol")).IntegerValue()));
        if (SortedColumn() >= 0 && SortedColumn() < ColumnCount())
            SetColumnSortDirection(SortedColumn(),
                                   int(list->Field(QStringLiteral("sortDir")).IntegerValue()));
    }

    sql = Globals::ReplaceAllText(sql, QStringLiteral("#idx#"), Globals::Str(chosenID));
    auto result = ListClass::RunReportQuery(*db, sql);
    if (!result) {
        const QString message = db->ErrorMessage();
        const bool stopped = db->StoppedByBudget();
        // The previous report's rows must not stand under this report's columns.
        ShowFailedColumns();
        UIServices::Get().MsgBox(stopped ? kQueryStoppedMessage + message
                                         : kQueryFailedMessage + message);
        return;
    }
    PopulateDBList(*result);
    result.reset();

    if (Globals::InStr(sql, kUnion) > 0)
        DoubleCheckColumnWidths(
            sql, DatabaseGlobals::GetVariable(*db, QStringLiteral("Report Column Widths Mode"),
                                              QStringLiteral("Relative")));
    if (SortedColumn() >= 0 && SortedColumn() <= ColumnCount() - 1)
        Sort();
}

void ReportListboxClass::ShowFailedColumns()
{
    DeleteAllRows();
    for (int c = 0; c < ColumnCount(); ++c)
        SetHeading(c, c < aliases_.size() ? aliases_[c] : QString());
}

void ReportListboxClass::PopulateDBList(RecordSet& rs)
{
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    DeleteAllRows();
    const int columns = rs.FieldCount();
    SetColumnCount(columns);
    for (int c = 0; c < columns; ++c)
        SetHeading(c, rs.FieldName(c + 1));

    // How each column turns a value into its cell, decided once.
    enum Kind { Check, Stored, Number, Text };
    QList<Kind> kinds;
    QList<NumberFormat::Pattern> patterns;
    for (int c = 0; c < columns; ++c) {
        const QString format = c < ColumnFormat.size() ? ColumnFormat[c] : QString();
        patterns << NumberFormat::Compile(format);
        if (FieldTypes::FromCode(rs.ColumnType(c)) == FieldType::Boolean)
            kinds << Check;
        else if (DatabaseGlobals::FormatIsNumber(format))
            kinds << (format.contains(QLatin1Char('-')) ? Stored : Number);
        else
            kinds << Text;
    }

    const QLocale locale;
    // Each cell's item is made with its text, the way SetCell makes it, but in one step.
    auto put = [this](int row, int column, const QString& text) {
        if (!text.isEmpty())
            setItem(row, column, new QTableWidgetItem(text));
    };
    setRowCount(rs.RecordCount());
    int row = 0;
    for (; !rs.AtEnd(); rs.MoveNext(), ++row) {
        for (int c = 0; c < columns; ++c) {
            DatabaseField& f = rs.IdxField(c + 1);
            switch (kinds[c]) {
            case Check:
                SetCellCheck(row, c, f.BooleanValue());
                break;
            case Stored:
                put(row, c, f.StringValue());
                break;
            case Number:
                put(row, c, NumberFormat::Format(f.DoubleValue(), patterns[c], locale));
                break;
            case Text: {
                const QString text = f.StringValue();
                const int first = text.indexOf(kLink, 0, Qt::CaseInsensitive);
                if (first < 0) {
                    put(row, c, text);
                    break;
                }
                const int tagStart = first + int(kLink.size());
                const int second = text.indexOf(kLink, tagStart, Qt::CaseInsensitive);
                put(row, c, text.left(first));
                SetCellTag(row, c,
                           QVariant(second < 0 ? text.mid(tagStart)
                                               : text.mid(tagStart, second - tagStart)));
                break;
            }
            }
        }
    }
    setRowCount(row);
    setUpdatesEnabled(updates);
}

bool ReportListboxClass::TotalsRow(int row) const
{
    return row >= 0 && row < ListCount() && ListboxToText::IsTotalsRow(*this, row);
}

void ReportListboxClass::DoubleCheckColumnWidths(const QString& sql, const QString& mode)
{
    if (Globals::InStr(sql, kUnion) > 0)
        ListboxGlobals::FitColumnsForOneRow(*this, mode, ListCount() - 1);
}

// --- Column widths back to the report ---

void ReportListboxClass::UpdateColWidths(const QString& reportListID, bool relative)
{
    if (!db)
        return;
    auto rs = db->SQLSelect(QStringLiteral("SELECT colWidth, Show, ID FROM ListFields "
                                           "WHERE ListID=") +
                            reportListID + QStringLiteral(" ORDER BY fieldOrder"));
    if (!rs)
        return;
    QStringList expressions;
    for (int c = 0; c < ColumnCount(); ++c)
        expressions << ColumnWidthExpression(c);

    for (int i = 0; !rs->AtEnd(); rs->MoveNext(), ++i) {
        DatabaseField& width = rs->Field(QStringLiteral("colWidth"));
        const QString stored = width.StringValue();
        QString updated = stored;
        if (rs->Field(QStringLiteral("Show")).BooleanValue()) {
            // A field the view has no column for keeps what it has.
            if (i < expressions.size())
                updated = expressions[i];
        } else if (relative) {
            if (!stored.contains(QLatin1Char('*')))
                updated = Globals::Str(double(DatabaseGlobals::TextToInteger(stored)) / 5.0) +
                          QLatin1Char('*');
        } else if (!stored.contains(QLatin1Char('%'))) {
            updated = Globals::Str(DatabaseGlobals::TextToInteger(stored) * 5) + QLatin1Char('%');
        }
        rs->Edit();
        width.SetStringValue(updated);
        rs->Update();
    }
}

// --- Sorting ---

bool ReportListboxClass::CellIsNumber(const QString& text)
{
    static const QRegularExpression kNumber(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?%?$"));
    QString t = text.trimmed();
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        t.replace(point, QStringLiteral("."));
    return kNumber.match(t).hasMatch();
}

double ReportListboxClass::CellNumber(const QString& text)
{
    QString t = text.trimmed();
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        t.replace(point, QStringLiteral("."));
    return SqlText::LeadingNumber(t);
}

const ReportListboxClass::SortKeys& ReportListboxClass::KeysFor(int column)
{
    if (sortKeys_.column == column && int(sortKeys_.rows.size()) == ListCount())
        return sortKeys_;
    const int n = ListCount();
    sortKeys_.rows.assign(n, SortKey());
    int numbers = 0;
    int texts = 0;
    for (int r = 0; r < n; ++r) {
        SortKey& k = sortKeys_.rows[r];
        const QString cell = Cell(r, column);
        if (TotalsRow(r)) {
            k.rank = 2;
        } else if (Globals::SameText(cell, kDashes)) {
            k.rank = 1;
        } else if (!cell.trimmed().isEmpty()) {
            ++(CellIsNumber(cell) ? numbers : texts);
        }
        k.number = float(CellNumber(cell));
    }
    // The column's cells decide together, whatever their order, so that sorting one way and
    // then the other gives the same rows reversed; a stray text among numbers counts as 0.
    sortKeys_.numeric = numbers > 0 && numbers >= texts;
    sortKeys_.column = column;
    return sortKeys_;
}

bool ReportListboxClass::Event_CompareRows(int row1, int row2, int column, int& result)
{
    const int n = ListCount();
    if (row1 < 0 || row2 < 0 || row1 >= n || row2 >= n || column < 0 || column >= ColumnCount())
        return false;
    const int d = ColumnSortDirection(column);
    const SortKeys& keys = KeysFor(column);
    const SortKey& a = keys.rows[row1];
    const SortKey& b = keys.rows[row2];
    // Ranks are compared against the direction, so the listbox's reversal of a descending
    // sort leaves "--" rows and the totals row at the bottom.
    if (a.rank != b.rank) {
        result = a.rank > b.rank ? d : -d;
        return true;
    }
    if (a.rank != 0) {
        result = 0;
        return true;
    }
    if (!keys.numeric)
        return false;
    result = a.number > b.number ? 1 : a.number < b.number ? -1 : 0;
    return true;
}

bool ReportListboxClass::CompareRows(int row1, int row2, int column, int& result)
{
    if (Event_CompareRows(row1, row2, column, result))
        return true;
    return PrintListbox::CompareRows(row1, row2, column, result);
}

bool ReportListboxClass::Event_SortColumn(int column)
{
    if (!db)
        return false;
    DatabaseTransaction unit(*db);
    auto rs = db->SQLSelect(QStringLiteral("SELECT sortCol, sortDir, ID FROM Lists WHERE ID = ?"),
                            {listID});
    if (!rs || db->Error()) {
        DatabaseGlobals::DisplayDatabaseError(*db, true);
        return true;
    }
    if (!rs->AtEnd()) {
        rs->Edit();
        rs->Field(QStringLiteral("sortCol")).SetIntegerValue(column);
        rs->Field(QStringLiteral("sortDir")).SetIntegerValue(ColumnSortDirection(column));
        rs->Update();
    }
    unit.Commit();
    return false;
}

bool ReportListboxClass::SortColumn(int column)
{
    DropSortKeys();
    if (Event_SortColumn(column))
        return true;
    return PrintListbox::SortColumn(column);
}

// --- The HTML table ---

QString ReportListboxClass::CreateHTML(int firstRow, int lastRow)
{
    BeginHTML();
    const int lastColumn = ColumnCount() - 1;
    if (lastRow == -1 || lastRow > ListCount() - 1)
        lastRow = ListCount() - 1;
    if (lastRow < 0 || TotalsRow(0))
        return QString();
    firstRow = std::max(0, firstRow);

    QString text = QStringLiteral("<table ");
    if (table_is_sortable)
        text += kSortablePrefix;
    text += table_attributes + QLatin1Char('>') + CreateHeading(lastColumn);
    QList<int> shown;
    for (int c = 0; c <= lastColumn; ++c)
        if (ColumnShown(c))
            shown << c;
    bool totals = false;
    QString content;
    for (int row = firstRow; row <= lastRow; ++row) {
        if (row == lastRow && TotalsRow(row)) {
            totals = true;
            break;
        }
        content.clear();
        for (int c : shown)
            content += AddCellTag(CheckForLink(row, c), css_celltag, ColumnAlignment(c),
                                  QStringLiteral("-1"));
        text += AddRowTag(content, row % 2 == 0 ? css_oddrow : css_evenrow);
    }
    text += QStringLiteral("</table>");
    if (totals)
        text += CreateTotals(lastRow, lastColumn);
    return text;
}

void ReportListboxClass::BeginHTML()
{
    SetHTMLColumnWidths();
}

void ReportListboxClass::SetHTMLColumnWidths()
{
    // Every width becomes a whole percentage of the table; points count against a table
    // kReferenceWidth wide.
    HTMLColWidths.clear();
    QVector<WidthExpression> terms;
    double share = 0;
    double totalWeight = 0;
    for (int c = 0; c < ColumnCount(); ++c) {
        const WidthExpression t = WidthExpression::Parse(ColumnWidthExpression(c));
        terms << t;
        switch (t.GetKind()) {
        case WidthExpression::Kind::Share:
            totalWeight += t.Value();
            break;
        case WidthExpression::Kind::Percent:
            share = std::trunc(share + t.Value());
            break;
        case WidthExpression::Kind::Points:
            share = std::trunc(share + t.Value() / kReferenceWidth * 100);
            break;
        }
    }
    // What the fixed columns leave is divided among the shares; with nothing left (or no
    // weight to divide by) the shares get 0% and are left out.
    const double factor = totalWeight > 0 ? std::max(0.0, (100 - share) / totalWeight / 100) : 0;

    const QString pattern = QStringLiteral("#0%");
    const QLocale c = QLocale::c();
    for (int i = 0; i < terms.size(); ++i) {
        const WidthExpression& t = terms[i];
        // A column hidden by "0" is marked as such; other empty widths come out as "0%".
        if (ColumnWidthExpression(i).trimmed() == QLatin1String("0")) {
            HTMLColWidths << QStringLiteral("0");
            continue;
        }
        switch (t.GetKind()) {
        case WidthExpression::Kind::Share:
            HTMLColWidths << NumberFormat::Format(t.Value() * factor, pattern, c);
            break;
        case WidthExpression::Kind::Percent:
            HTMLColWidths << NumberFormat::Format(std::round(t.Value()) / 100, pattern, c);
            break;
        case WidthExpression::Kind::Points:
            HTMLColWidths << NumberFormat::Format(
                std::round(t.Value() / kReferenceWidth * 100) / 100, pattern, c);
            break;
        }
    }
}

bool ReportListboxClass::ColumnShown(int column) const
{
    return column < HTMLColWidths.size() && val(HTMLColWidths[column]) != 0;
}

QString ReportListboxClass::CreateHeading(int lastColumn) const
{
    QString cells;
    for (int c = 0; c <= lastColumn; ++c)
        if (ColumnShown(c))
            cells += AddCellTag(Heading(c), QString(), 0, HTMLColWidths[c]);
    return AddRowTag(cells, css_rowheading);
}

QString ReportListboxClass::CreateTotals(int row, int lastColumn) const
{
    QString cells;
    for (int c = 0; c <= lastColumn; ++c)
        if (ColumnShown(c))
            cells +=
                AddCellTag(CheckForLink(row, c), css_celltag, ColumnAlignment(c), HTMLColWidths[c]);
    return AddTableTag(AddRowTag(cells, css_totalsrow));
}

QString ReportListboxClass::CheckForLink(int row, int column) const
{
    const QString text = Cell(row, column);
    const QString tag = CellTag(row, column).toString();
    if (tag.isEmpty())
        return text;
    if (Globals::InStr(tag, QStringLiteral("#correct#")) > 0)
        return QStringLiteral("<span class=\"cor\">") + text + QStringLiteral("</span>");
    if (Globals::InStr(tag, QStringLiteral("#strikethru#")) > 0)
        return QStringLiteral("<span class=\"inc\">") + text + QStringLiteral("</span>");
    const int image = Globals::InStr(tag, QStringLiteral("#image#"));
    if (image > 0)
        return tag.left(image - 1) + text;
    return QStringLiteral("<a href=\"") + attribute(tag) + QStringLiteral("\">") + text +
           QStringLiteral("</a>");
}

QString ReportListboxClass::AddCellTag(const QString& text, const QString& cssClass, int alignment,
                                       const QString& width) const
{
    QString cell;
    switch (alignment) {
    case AlignCenter:
        cell = QStringLiteral("<td align=\"center\"");
        break;
    case AlignRight:
        cell = QStringLiteral("<td align=\"right\"");
        break;
    default: // default, left, and codes no stored column has
        cell = QStringLiteral("<td");
        break;
    }
    if (width != QLatin1String("-1") && val(width) != -1)
        cell += QStringLiteral(" width=\"") + attribute(width) + QLatin1Char('"');
    if (!cssClass.isEmpty())
        cell += QStringLiteral(" class=\"") + attribute(cssClass) + QLatin1Char('"');
    cell += QLatin1Char('>');
    cell += text.contains(QChar(31)) ? Globals::ConvertCRtoBR(text) : text;
    return cell + QStringLiteral("</td>");
}

QString ReportListboxClass::AddRowTag(const QString& content, const QString& cssClass) const
{
    QString row = QStringLiteral("<tr");
    if (!cssClass.isEmpty())
        row += QStringLiteral(" class=\"") + attribute(cssClass) + QLatin1Char('"');
    return row + QLatin1Char('>') + content + QStringLiteral("</tr>");
}

QString ReportListboxClass::AddTableTag(const QString& content) const
{
    return QStringLiteral("<table ") + table_attributes + QLatin1Char('>') + content +
           QStringLiteral("</table>");
}
