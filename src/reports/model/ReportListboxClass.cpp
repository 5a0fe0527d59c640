#include "reports/model/ReportListboxClass.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "db/ListboxGlobals.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/FieldType.h"
#include "platform/NumberFormat.h"
#include "platform/RecordSet.h"
#include "platform/SqlStatement.h"
#include "platform/SqlText.h"
#include "platform/TextCollation.h"
#include "platform/UIServices.h"
#include "platform/WidthExpression.h"
#include "reports/model/ListClass.h"
#include "reports/model/ListboxToText.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <numeric>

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

// A report's result as the view shows it, cell by cell: each value turned into its cell by
// its column's format as it is read, so that no row is held in any other form.
class ReportViewRows : public RowReader {
public:
    struct Cell {
        QString text;
        QString tag;
        bool check = false;
    };

    explicit ReportViewRows(const QStringList& formats) : formats_(formats) {}

    void Columns(const QStringList& names, const QList<int>& types) override
    {
        names_ = names;
        kinds_.clear();
        patterns_.clear();
        for (int c = 0; c < names.size(); ++c) {
            const QString format = c < formats_.size() ? formats_[c] : QString();
            patterns_ << NumberFormat::Compile(format);
            if (FieldTypes::FromCode(types.value(c)) == FieldType::Boolean)
                kinds_ << Kind::Check;
            else if (DatabaseGlobals::FormatIsNumber(format))
                kinds_ << (format.contains(QLatin1Char('-')) ? Kind::Stored : Kind::Number);
            else
                kinds_ << Kind::Text;
        }
    }
    bool Row(const SqlStatement& row) override
    {
        addRow([&](int c) { return row.StringValue(c); }, [&](int c) { return row.DoubleValue(c); },
               [&](int c) { return row.BooleanValue(c); });
        return true;
    }
    // The rows of a record set, from its current record on.
    void AddAll(RecordSet& rs)
    {
        QList<int> types;
        QStringList names;
        for (int c = 0; c < rs.FieldCount(); ++c) {
            names << rs.FieldName(c + 1);
            types << rs.ColumnType(c);
        }
        Columns(names, types);
        for (; !rs.AtEnd(); rs.MoveNext())
            addRow([&](int c) { return rs.IdxField(c + 1).StringValue(); },
                   [&](int c) { return rs.IdxField(c + 1).DoubleValue(); },
                   [&](int c) { return rs.IdxField(c + 1).BooleanValue(); });
    }

    // Puts the rows in the order of a view's heading sort of the column in the direction.
    void Sort(int column, int direction)
    {
        const int n = RowCount();
        const int columns = int(names_.size());
        const auto keys = ReportListboxClass::BuildKeys(
            n, columns, column, [this](int r, int c) { return At(r, c).text; });
        // Texts compare as the listbox's own sort compares them, by the locale's collation.
        std::vector<QCollatorSortKey> texts;
        if (!keys.numeric) {
            std::vector<QString> columnTexts(static_cast<size_t>(n));
            for (int r = 0; r < n; ++r)
                columnTexts[size_t(r)] = At(r, column).text;
            texts = TextCollation().Keys(columnTexts);
        }
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            bool decided = false;
            int result = ReportListboxClass::CompareKeys(keys, a, b, direction, decided);
            if (!decided)
                result = texts[size_t(a)].compare(texts[size_t(b)]);
            return result * direction < 0;
        });
        std::vector<Cell> sorted;
        sorted.reserve(cells_.size());
        for (int r : order)
            for (int c = 0; c < columns; ++c)
                sorted.push_back(std::move(cells_[size_t(r) * size_t(columns) + size_t(c)]));
        cells_ = std::move(sorted);
    }

    const QStringList& Names() const { return names_; }
    int RowCount() const { return names_.isEmpty() ? 0 : int(cells_.size() / names_.size()); }
    const Cell& At(int row, int column) const
    {
        return cells_[size_t(row) * size_t(names_.size()) + size_t(column)];
    }

private:
    enum class Kind { Check, Stored, Number, Text };

    template <class S, class D, class B> void addRow(S text, D number, B boolean)
    {
        for (int c = 0; c < kinds_.size(); ++c) {
            Cell cell;
            switch (kinds_[c]) {
            case Kind::Check:
                cell.check = boolean(c);
                break;
            case Kind::Stored:
                cell.text = text(c);
                break;
            case Kind::Number:
                cell.text = NumberFormat::Format(number(c), patterns_[c], locale_);
                break;
            case Kind::Text: {
                const QString t = text(c);
                const int first = t.indexOf(kLink, 0, Qt::CaseInsensitive);
                if (first < 0) {
                    cell.text = t;
                    break;
                }
                const int tagStart = first + int(kLink.size());
                const int second = t.indexOf(kLink, tagStart, Qt::CaseInsensitive);
                cell.text = t.left(first);
                cell.tag = second < 0 ? t.mid(tagStart) : t.mid(tagStart, second - tagStart);
                break;
            }
            }
            cells_.push_back(std::move(cell));
        }
    }

    const QStringList formats_;
    QStringList names_;
    QList<Kind> kinds_;
    QList<NumberFormat::Pattern> patterns_;
    const QLocale locale_;
    std::vector<Cell> cells_;
};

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
    {
        ReportViewRows rows(ColumnFormat);
        if (!ListClass::RunReportQuery(*db, sql, rows)) {
            const QString message = db->ErrorMessage();
            const bool stopped = db->StoppedByBudget();
            // The previous report's rows must not stand under this report's columns.
            ShowFailedColumns();
            UIServices::Get().MsgBox(stopped ? kQueryStoppedMessage + message
                                             : kQueryFailedMessage + message);
            return;
        }
        // The stored sort is applied to the rows before they become cells, by the rules a
        // heading sort of the view follows, so that no cell has to move afterwards. A page
        // that decides comparisons itself (events.CompareRows) gets the listbox's own sort.
        const int column = SortedColumn();
        presorted_ = false;
        if (column >= 0 && column < rows.Names().size() && !events.CompareRows &&
            ColumnSortDirection(column) != 0) {
            rows.Sort(column, ColumnSortDirection(column));
            presorted_ = true;
        }
        showRows(rows);
    }

    if (Globals::InStr(sql, kUnion) > 0)
        DoubleCheckColumnWidths(
            sql, DatabaseGlobals::GetVariable(*db, QStringLiteral("Report Column Widths Mode"),
                                              QStringLiteral("Relative")));
    if (SortedColumn() >= 0 && SortedColumn() <= ColumnCount() - 1 && !presorted_)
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
    ReportViewRows rows(ColumnFormat);
    rows.AddAll(rs);
    showRows(rows);
}

void ReportListboxClass::showRows(const ReportViewRows& rows)
{
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    const int columns = int(rows.Names().size());
    const int n = rows.RowCount();
    ReuseRows(n);
    SetColumnCount(columns);
    for (int c = 0; c < columns; ++c)
        SetHeading(c, rows.Names()[c]);
    {
        // Every cell is set afresh without a notice each; the view hears once at the end.
        CellBatch batch(*this);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < columns; ++c) {
                const ReportViewRows::Cell& cell = rows.At(r, c);
                ResetCell(r, c, cell.text);
                if (cell.check)
                    SetCellCheck(r, c, true);
                if (!cell.tag.isNull())
                    SetCellTag(r, c, QVariant(cell.tag));
            }
        }
    }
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

namespace {

// Whether a text (trimmed, its decimal separator made ".") is a plain number: digits with an
// optional sign, decimal point, exponent and a trailing percent sign.
bool plainNumber(QStringView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (digit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (digit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (i < n && t[i] == u'%')
        ++i;
    return i == n;
}

// A cell text with the locale's decimal separator made ".", trimmed.
QString withPoint(const QString& text, const QString& point)
{
    QString t = text.trimmed();
    if (point != QLatin1String(".") && t.contains(point))
        t.replace(point, QStringLiteral("."));
    return t;
}

} // namespace

bool ReportListboxClass::CellIsNumber(const QString& text)
{
    return plainNumber(withPoint(text, QLocale().decimalPoint()));
}

double ReportListboxClass::CellNumber(const QString& text)
{
    return SqlText::LeadingNumber(withPoint(text, QLocale().decimalPoint()));
}

ReportListboxClass::SortKeys
ReportListboxClass::BuildKeys(int rows, int columns, int column,
                              const std::function<QString(int, int)>& cell)
{
    const QString point = QLocale().decimalPoint();
    static const QString kTotals = QStringLiteral("TOTALS");
    SortKeys keys;
    keys.rows.assign(size_t(rows), SortKey());
    int numbers = 0;
    int texts = 0;
    for (int r = 0; r < rows; ++r) {
        SortKey& k = keys.rows[size_t(r)];
        bool totals = false;
        for (int c = 0; c < columns && !totals; ++c) {
            const QString t = cell(r, c);
            totals = t.size() == kTotals.size() && Globals::SameText(t, kTotals);
        }
        const QString text = withPoint(cell(r, column), point);
        if (totals) {
            k.rank = 2;
        } else if (Globals::SameText(text, kDashes)) {
            k.rank = 1;
        } else if (!text.isEmpty()) {
            ++(plainNumber(text) ? numbers : texts);
        }
        k.number = float(SqlText::LeadingNumber(text));
    }
    // The column's cells decide together, whatever their order, so that sorting one way and
    // then the other gives the same rows reversed; a stray text among numbers counts as 0.
    keys.numeric = numbers > 0 && numbers >= texts;
    keys.column = column;
    return keys;
}

int ReportListboxClass::CompareKeys(const SortKeys& keys, int row1, int row2, int direction,
                                    bool& decided)
{
    const SortKey& a = keys.rows[size_t(row1)];
    const SortKey& b = keys.rows[size_t(row2)];
    decided = true;
    // Ranks are compared against the direction, so the listbox's reversal of a descending
    // sort leaves "--" rows and the totals row at the bottom.
    if (a.rank != b.rank)
        return a.rank > b.rank ? direction : -direction;
    if (a.rank != 0)
        return 0;
    if (!keys.numeric) {
        decided = false;
        return 0;
    }
    return a.number > b.number ? 1 : a.number < b.number ? -1 : 0;
}

const ReportListboxClass::SortKeys& ReportListboxClass::KeysFor(int column)
{
    if (sortKeys_.column == column && int(sortKeys_.rows.size()) == ListCount())
        return sortKeys_;
    sortKeys_ = BuildKeys(ListCount(), ColumnCount(), column, [this](int r, int c) {
        const QTableWidgetItem* it = item(r, c);
        return it ? it->text() : QString();
    });
    return sortKeys_;
}

bool ReportListboxClass::Event_CompareRows(int row1, int row2, int column, int& result)
{
    const int n = ListCount();
    if (row1 < 0 || row2 < 0 || row1 >= n || row2 >= n || column < 0 || column >= ColumnCount())
        return false;
    bool decided = false;
    result = CompareKeys(KeysFor(column), row1, row2, ColumnSortDirection(column), decided);
    return decided;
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
