// The field list, the field inputs, the formula builder and the favourites.
#include "panels/editor/ccAddReport.h"

#include "controls/AutoButton.h"
#include "panels/editor/FormulaField2.h"
#include "panels/editor/numbersLetters.h"
#include "platform/Database.h"
#include "platform/FieldType.h"
#include "platform/Listbox.h"
#include "platform/RecordSet.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QString kNoFormat = QStringLiteral("<none>");
const QString kAliasSeparator = QStringLiteral(" AS ");

void SetColor(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// A flag set for the life of a scope, put back as it was afterwards.
class Flag {
public:
    explicit Flag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Flag() { flag_ = was_; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

// --- Rows and their fields ---

ListClass::FieldRef ccAddReport::FieldOfRow(int row) const
{
    if (!report || row < 0 || row >= lbReportFields->ListCount())
        return nullptr;
    bool ok = false;
    const int index = lbReportFields->Cell(row, 0).toInt(&ok);
    return ok && index >= 0 && index < report->Fields.size() ? report->Fields[index] : nullptr;
}

QList<ListClass::FieldRef> ccAddReport::rowFields() const
{
    QList<ListClass::FieldRef> fields;
    for (int r = 0; r < lbReportFields->ListCount(); ++r)
        fields << FieldOfRow(r);
    return fields;
}

void ccAddReport::renumberFieldRows(const QList<ListClass::FieldRef>& fields)
{
    for (int r = 0; r < fields.size() && r < lbReportFields->ListCount(); ++r)
        if (report && fields[r])
            lbReportFields->SetCell(r, 0, QString::number(report->Fields.indexOf(fields[r])));
}

void ccAddReport::lbReportFields_Change()
{
    if (quietFieldList_ || lbReportFields->SelCount() > 1)
        return;
    Flag scope(loading);
    if (lbReportFields->SelCount() == 0) {
        EnableFields(false);
        cRemoveField->Enable(false);
        field.reset();
    } else {
        EnableFields(true);
        cRemoveField->Enable(true);
        field = FieldOfRow(lbReportFields->ListIndex());
    }
    populateFieldInputs();
}

void ccAddReport::populateFieldInputs()
{
    if (lbReportFields->ListIndex() < 0 || !field) {
        efFormula->clear();
        efFieldName->clear();
        cbFormat->setCurrentIndex(0);
        cbFormat->setEditText(cbFormat->itemText(0));
        pmAlign->setCurrentIndex(-1);
        cbColWidth->setCurrentIndex(-1);
        cbColWidth->setEditText(QString());
        return;
    }
    // Each input's change writes its value back into the same field, which changes nothing.
    const ListClass::FieldRef f = field;
    pmAlign->setCurrentIndex(int(f->Alignment));
    efFormula->setPlainText(f->colExpression);
    efFieldName->setText(f->aliasName);
    cbFormat->setEditText(f->Format);
    cbColWidth->setEditText(f->colWidth);
}

void ccAddReport::lbReportFields_CellAction(int row, int column)
{
    if (column != 1)
        return;
    if (const ListClass::FieldRef f = FieldOfRow(row)) {
        // The list has ticked or cleared the box already.
        f->Show = lbReportFields->CellCheck(row, 1);
        SetSaveTo(false);
    }
}

void ccAddReport::lbReportFields_DropObject(const QStringList& files)
{
    if (!files.isEmpty() || !report)
        return;
    UpdateFieldOrders();
    SetSaveTo(false);
}

void ccAddReport::AddField()
{
    if (!report)
        return;
    const int n = lbReportFields->ListCount();
    const QString name = QStringLiteral("Field") + QString::number(n);
    auto f = std::make_shared<ListFieldsClass>();
    f->aliasName = name;
    f->ListID = report->ID;
    f->Alignment = 2;
    f->fieldOrder = n + 1;
    f->Show = true;
    f->colWidth = QStringLiteral("5%");
    f->Format = QStringLiteral("#0");
    report->Fields.append(f);
    startingFormat_.removeIf(
        [this](const ListClass::FieldRef& g) { return !report->Fields.contains(g); });
    startingFormat_ << f;
    field = f;
    lbReportFields->AddRow({QString::number(report->Fields.size() - 1), QString(), name,
                            QStringLiteral("2"), QStringLiteral("5%")});
    lbReportFields->SetCellCheck(n, 1, true);
    lbReportFields->SetListIndex(n);
    SetSaveTo(false);
}

void ccAddReport::DeleteField()
{
    if (!report)
        return;
    if (lbReportFields->SelCount() == 0) {
        if (lbReportFields->ListCount() > 0)
            lbReportFields->SetListIndex(0);
        SetSaveTo(false);
        return;
    }
    QList<ListClass::FieldRef> fields = rowFields();
    int top = -1;
    {
        // One change at the end, not one per removed row.
        Flag quiet(quietFieldList_);
        for (int r = lbReportFields->ListCount() - 1; r >= 0; --r) {
            if (!lbReportFields->Selected(r))
                continue;
            top = r;
            report->Fields.removeAll(fields[r]);
            fields.removeAt(r);
            lbReportFields->RemoveRow(r);
        }
        renumberFieldRows(fields);
        lbReportFields->SetListIndex(top < lbReportFields->ListCount() ? top : -1);
    }
    lbReportFields_Change();
    SetSaveTo(false);
}

void ccAddReport::UpdateFieldOrders()
{
    for (int r = 0; r < lbReportFields->ListCount(); ++r)
        if (const ListClass::FieldRef f = FieldOfRow(r))
            f->fieldOrder = r + 1;
}

// --- The field inputs ---

void ccAddReport::efFieldName_TextChange()
{
    if (!field)
        return;
    field->aliasName = efFieldName->text();
    const int row = lbReportFields->ListIndex();
    if (row >= 0)
        lbReportFields->SetCell(row, 2, field->aliasName);
    SetSaveTo(false);
}

void ccAddReport::applyToSelectedRows(Applied what)
{
    if (!report || lbReportFields->SelCount() == 0)
        return;
    const int alignment = pmAlign->currentIndex();
    if (what == Applied::Alignment && alignment < 0)
        return;
    for (int r = lbReportFields->ListCount() - 1; r >= 0; --r) {
        if (!lbReportFields->Selected(r))
            continue;
        const ListClass::FieldRef f = FieldOfRow(r);
        if (!f)
            continue;
        field = f;
        switch (what) {
        case Applied::Format: {
            const QString text = cbFormat->currentText();
            f->Format = text == kNoFormat ? QString() : text;
            break;
        }
        case Applied::Alignment:
            f->Alignment = alignment;
            lbReportFields->SetCell(r, 3, QString::number(alignment));
            break;
        case Applied::Width:
            f->colWidth = cbColWidth->currentText();
            lbReportFields->SetCell(r, 4, f->colWidth);
            break;
        }
    }
    field = FieldOfRow(lbReportFields->ListIndex());
    SetSaveTo(false);
}

void ccAddReport::cbFormat_TextChanged()
{
    if (settingFormat_)
        return;
    // A format the user chose stays, whatever the formula becomes.
    if (!loading)
        for (int r = 0; r < lbReportFields->ListCount(); ++r)
            if (lbReportFields->Selected(r))
                startingFormat_.removeAll(FieldOfRow(r));
    applyToSelectedRows(Applied::Format);
}

void ccAddReport::pmAlign_Change()
{
    applyToSelectedRows(Applied::Alignment);
}

void ccAddReport::cbColWidth_TextChanged()
{
    applyToSelectedRows(Applied::Width);
}

// --- The formula builder ---

void ccAddReport::efFormula_TextChange()
{
    if (replacingQuotes_)
        return;
    replaceSmartQuotes(efFormula);
    if (!field)
        return;
    field->colExpression = efFormula->toPlainText();
    followColumnKind();
    SetSaveTo(false);
}

void ccAddReport::followColumnKind()
{
    if (!field || !db || !startingFormat_.contains(field) || !report ||
        !report->Fields.contains(field))
        return;
    bool known = false;
    const bool numbers = formulaGivesNumbers(field->colExpression, known);
    if (!known)
        return;
    const QString format = numbers ? QStringLiteral("#0") : QString();
    if (field->Format == format)
        return;
    field->Format = format;
    Flag scope(settingFormat_);
    cbFormat->setEditText(format.isEmpty() ? kNoFormat : format);
}

bool ccAddReport::formulaGivesNumbers(const QString& expression, bool& known) const
{
    known = false;
    if (expression.trimmed().isEmpty())
        return false;
    // One row tells: the formula runs at every change of the text.
    auto rs = ListClass::RunReportQuery(*db, ListClass::sqlString(expression) +
                                                 QStringLiteral(" LIMIT 1"));
    if (!rs)
        return false;
    // The declared type of the column the formula names, else the value of its first row.
    const FieldType declared = FieldTypes::FromCode(rs->ColumnType(0));
    if (declared != FieldType::Null) {
        known = true;
        return FieldTypes::IsNumeric(declared) || declared == FieldType::Boolean;
    }
    if (rs->AtEnd() || rs->IdxField(1).IsNull())
        return false;
    const QMetaType::Type value = QMetaType::Type(rs->IdxField(1).Value().typeId());
    known = true;
    return value == QMetaType::LongLong || value == QMetaType::Double || value == QMetaType::Int;
}

void ccAddReport::bResult_Action(int index)
{
    static const char* kPieces[] = {"+", "-", "||", "sum()", "*", "*1.0/", "#link#"};
    if (index < 0 || index > 6)
        return;
    efFormula->AddToField(QLatin1String(kPieces[index]));
    if (index == 3)
        efFormula->SetCaretPosition(efFormula->CaretPosition() - 1);
}

void ccAddReport::bClear_Action()
{
    efFormula->clear();
}

bool ccAddReport::pickerClick(Listbox& list, const QString& prefix, int row)
{
    if (row >= 0 && row < list.ListCount())
        efFormula->AddToField(prefix + list.Cell(row, 0));
    return false;
}

void ccAddReport::bTest_Action()
{
    if (!db)
        return;
    auto rs = ListClass::RunFormulaTest(*db, efFormula->toPlainText());
    if (!rs) {
        SetColor(fieldStatus, QColor(128, 0, 0));
        fieldStatus->setText(db->ErrorMessage());
        return;
    }
    // A query without rows shows an empty value.
    const QString value = rs->AtEnd() ? QString() : rs->IdxField(1).StringValue();
    SetColor(fieldStatus, QColor(0, 128, 0));
    fieldStatus->setText(QStringLiteral("Syntax is Valid (") + value + QLatin1Char(')'));
}

// --- Favourites ---

bool ccAddReport::lbFavorites_CellClick(int row, int column)
{
    if (row < 0 || row >= lbFavorites->ListCount())
        return true;
    // A heading row is no field.
    if (lbFavorites->Cell(row, column).contains(QStringLiteral("       ")))
        return true;
    const QString s = lbFavorites->Cell(row, 1);
    const int last = int(s.lastIndexOf(kAliasSeparator, -1, Qt::CaseInsensitive));
    efFieldName->setText(last < 0 ? s : s.mid(last + kAliasSeparator.size()));
    cbFormat->setEditText(lbFavorites->Cell(row, 2));
    // The input may have shown that text already and raised no change.
    if (field) {
        startingFormat_.removeAll(field);
        const QString format = cbFormat->currentText();
        field->Format = format == kNoFormat ? QString() : format;
    }
    efFormula->setPlainText(last < 0 ? QString() : s.left(last));
    return false;
}

void ccAddReport::FillFavoritesList(const QString& favouritesText)
{
    lbFavorites->DeleteAllRows();
    if (favouritesText.isEmpty())
        return;
    for (const QString& piece : favouritesText.split(QLatin1Char('\r'))) {
        const QStringList f = piece.split(QLatin1Char('\t'));
        lbFavorites->AddRow(f.value(0));
        const int row = lbFavorites->LastIndex();
        lbFavorites->SetCell(row, 1, f.value(1));
        lbFavorites->SetCell(row, 2, f.value(2));
    }
}

QString ccAddReport::FavoritesToString() const
{
    QStringList rows;
    for (int r = 0; r < lbFavorites->ListCount(); ++r)
        rows << lbFavorites->Cell(r, 0) + QLatin1Char('\t') + lbFavorites->Cell(r, 1) +
                    QLatin1Char('\t') + lbFavorites->Cell(r, 2);
    return rows.join(QLatin1Char('\r'));
}
