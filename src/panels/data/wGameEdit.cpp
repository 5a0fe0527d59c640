#include "panels/data/wGameEdit.h"

#include "controls/numberTextArea.h"
#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "grids/CellValue.h"
#include "grids/GridSchema.h"
#include "panels/data/MiniCalendar.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/RecordSet.h"
#include "platform/SqlText.h"
#include "platform/UIServices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// The text columns of Games and the order in which the sheet fills and writes them.
const char* const kTextColumns[] = {"GameNo",   "GameType", "StartTime", "DayOrNight",
                                    "Location", "Opponent", "Result",    "Score"};
const QString kDateColumn = QStringLiteral("GameDate");

QComboBox* combo(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentIndex(0);
    return c;
}

QLineEdit* field(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QFont smallSystemFont(const QWidget* w)
{
    QFont f = w->font();
    f.setPixelSize(11);
    return f;
}

// The locale's long date form with the weekday and month names abbreviated.
QString abbreviatedDate(const QDate& d)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.replace(QLatin1String("dddd"), QLatin1String("ddd"));
    format.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    return locale.toString(d, format);
}

} // namespace

wGameEdit::wGameEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("wGameEdit"));
    setWindowTitle(QStringLiteral("Game Information"));
    setFixedSize(436, 276);

    const QStringList captions{
        "Game Number:", "Game Type:", "Start Time:", "Location:", "Opponent:", "Result:", "Score:"};
    const int labelTops[] = {14, 42, 70, 126, 154, 182, 210};
    for (int i = 0; i < captions.size(); ++i) {
        auto* l = new QLabel(captions[i], this);
        l->setObjectName(QStringLiteral("StaticText1"));
        l->setProperty("index", i);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(8, labelTops[i], 96, 22);
        StaticText1 << l;
    }
    efGameNumber = new numberTextArea(this);
    efGameNumber->setObjectName(QStringLiteral("efGameNumber"));
    efGameNumber->setGeometry(110, 14, 80, 22);
    cbGameType = combo(this, QStringLiteral("cbGameType"),
                       {"Exhibition", "Non-League", "League", "Post-Season"});
    cbGameType->setGeometry(110, 42, 150, 22);
    efTime = field(this, QStringLiteral("efTime"));
    efTime->setGeometry(110, 70, 150, 22);
    cbDayOrNight = combo(this, QStringLiteral("cbDayOrNight"), {"Day", "Night"});
    cbDayOrNight->setGeometry(110, 96, 150, 22);
    cbLocation = combo(this, QStringLiteral("cbLocation"), {"Home", "Away", "Neutral"});
    cbLocation->setGeometry(110, 126, 150, 22);
    efOpponent = field(this, QStringLiteral("efOpponent"));
    efOpponent->setGeometry(110, 154, 150, 22);
    cbResult = combo(this, QStringLiteral("cbResult"), {"Won", "Lost", "Cancelled"});
    cbResult->setGeometry(110, 182, 150, 22);
    efScore = field(this, QStringLiteral("efScore"));
    efScore->setGeometry(110, 210, 150, 22);

    GroupBox1 = new QGroupBox(QStringLiteral("Date of Game"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(276, 8, 152, 222);
    MonthDecrease = stepper(QStringLiteral("MonthDecrease"), false);
    MonthDecrease->setGeometry(8, 22, 18, 18);
    MonthField = field(GroupBox1, QStringLiteral("MonthField"));
    MonthField->setReadOnly(true);
    MonthField->setAlignment(Qt::AlignCenter);
    MonthField->setFont(smallSystemFont(this));
    MonthField->setGeometry(28, 22, 96, 18);
    MonthIncrease = stepper(QStringLiteral("MonthIncrease"), true);
    MonthIncrease->setGeometry(126, 22, 18, 18);
    YearDecrease = stepper(QStringLiteral("YearDecrease"), false);
    YearDecrease->setGeometry(8, 44, 18, 18);
    YearField = field(GroupBox1, QStringLiteral("YearField"));
    YearField->setAlignment(Qt::AlignCenter);
    YearField->setFont(smallSystemFont(this));
    YearField->setMaxLength(4);
    YearField->setGeometry(28, 44, 96, 18);
    YearIncrease = stepper(QStringLiteral("YearIncrease"), true);
    YearIncrease->setGeometry(126, 44, 18, 18);
    miniCal = new MiniCalendar(GroupBox1);
    miniCal->setObjectName(QStringLiteral("miniCal"));
    miniCal->move(11, 68);
    LongDateST = new QLabel(GroupBox1);
    LongDateST->setObjectName(QStringLiteral("LongDateST"));
    LongDateST->setAlignment(Qt::AlignCenter);
    LongDateST->setGeometry(4, 196, 144, 18);

    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setGeometry(256, 240, 82, 26);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setGeometry(346, 240, 82, 26);
    bOK->setDefault(true);

    QWidget* order[] = {efGameNumber, cbGameType, efTime,     cbDayOrNight, cbLocation, efOpponent,
                        cbResult,     efScore,    MonthField, YearField,    bOK,        bCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(YearField, &QLineEdit::textChanged, this, &wGameEdit::YearField_TextChange);
    connect(miniCal, &MiniCalendar::DateChanged, this, &wGameEdit::miniCal_DateChanged);
    connect(MonthDecrease, &QPushButton::clicked, miniCal, &MiniCalendar::MonthDecrease);
    connect(MonthIncrease, &QPushButton::clicked, miniCal, &MiniCalendar::MonthIncrease);
    connect(YearDecrease, &QPushButton::clicked, miniCal, &MiniCalendar::YearDecrease);
    connect(YearIncrease, &QPushButton::clicked, miniCal, &MiniCalendar::YearIncrease);
    connect(bOK, &QPushButton::clicked, this, &wGameEdit::bOK_Action);
    connect(bCancel, &QPushButton::clicked, this, &wGameEdit::bCancel_Action);
    // The calendar opens on today before the row is loaded.
    miniCal->openCalendar();
}

QPushButton* wGameEdit::stepper(const QString& name, bool increase)
{
    auto* b = new QPushButton(GroupBox1);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(false);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(9);
    b->setFont(f);
    b->setText(increase ? QStringLiteral("\u25BA") : QStringLiteral("\u25C4"));
    return b;
}

// --- Dates ---

QString wGameEdit::DateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate wGameEdit::ReadDate(const QString& text)
{
    QDate d;
    if (DatabaseGlobals::ValidSQLDate(text))
        d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) {
        QDate parsed;
        if (Globals::ValidDate(text, parsed, 0))
            d = parsed;
    }
    return d;
}

// --- Loading and saving ---

void wGameEdit::LoadObjects(Database& database, const QString& gameID)
{
    db = &database;
    GameID = gameID;
    loading_ = true;
    auto rs = db->SQLSelect(QStringLiteral("SELECT * FROM Games WHERE ID = ?"),
                            {SqlText::ToInteger(SqlText::LeadingNumber(gameID))});
    const bool found = rs && !rs->AtEnd();
    auto text = [&](const char* column) {
        return found ? rs->Field(QString::fromLatin1(column)).StringValue() : QString();
    };
    efGameNumber->setText(text("GameNo"));
    cbGameType->setCurrentText(text("GameType"));
    efTime->setText(text("StartTime"));
    cbDayOrNight->setCurrentText(text("DayOrNight"));
    cbLocation->setCurrentText(text("Location"));
    efOpponent->setText(text("Opponent"));
    cbResult->setCurrentText(text("Result"));
    efScore->setText(text("Score"));

    const QString stored = text("GameDate");
    const QDate date = ReadDate(stored);
    unreadDate_ = date.isValid() || stored.trimmed().isEmpty() ? QString() : stored;
    miniCal->SetCurrentDate(date.isValid() ? QDateTime(date, QTime(0, 0))
                                           : QDateTime::currentDateTime());
    loading_ = false;
    dateMoved_ = false;
}

QList<QWidget*> wGameEdit::fieldControls() const
{
    return {efGameNumber, cbGameType, efTime,   cbDayOrNight,
            cbLocation,   efOpponent, cbResult, efScore};
}

QStringList wGameEdit::fieldTexts() const
{
    return {efGameNumber->text(),
            cbGameType->currentText(),
            efTime->text(),
            cbDayOrNight->currentText(),
            cbLocation->currentText(),
            efOpponent->text(),
            cbResult->currentText(),
            efScore->text()};
}

int wGameEdit::RefusedField(QString* message) const
{
    if (!db)
        return -1;
    const GridSchema::Table games = GridSchema::Read(*db, QStringLiteral("Games"));
    const QStringList texts = fieldTexts();
    for (int i = 0; i < int(std::size(kTextColumns)); ++i) {
        const QString name = QString::fromLatin1(kTextColumns[i]);
        const CellValue::Result r = CellValue::Check(games.ValueKind(name), texts[i]);
        if (!r.ok) {
            if (message)
                *message = r.message;
            return i;
        }
    }
    return -1;
}

bool wGameEdit::SaveToDatabase(const QString& gameID)
{
    if (!db)
        return false;
    const GridSchema::Table games = GridSchema::Read(*db, QStringLiteral("Games"));
    const QStringList controls = fieldTexts();
    QStringList sets;
    QList<QVariant> values;
    for (size_t i = 0; i < std::size(kTextColumns); ++i) {
        const QString name = games.Name(QString::fromLatin1(kTextColumns[i]));
        if (name.isEmpty())
            continue; // a field the user took out of the table
        // A value of the column's kind, on one line; an emptied field stores the default.
        const CellValue::Result r = CellValue::Check(games.ValueKind(name), controls[int(i)]);
        if (!r.ok)
            return false; // bOK_Action has told the user already
        sets << SqlText::QuoteIdentifier(name) + QStringLiteral(" = ?");
        values << (r.value.isValid() ? r.value : games.EmptyValue(name));
    }
    // A stored date the sheet could not read stays unless the user moved the date.
    if (games.Has(kDateColumn) && (unreadDate_.isEmpty() || dateMoved_)) {
        sets << SqlText::QuoteIdentifier(games.Name(kDateColumn)) + QStringLiteral(" = ?");
        values << DateText(miniCal->CurrentDate().date());
    }
    if (sets.isEmpty())
        return true;
    values << SqlText::ToInteger(SqlText::LeadingNumber(gameID));
    DatabaseTransaction unit(*db);
    if (!db->SQLExecute(QStringLiteral("UPDATE Games SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE ID = ?"),
                        values)) {
        DatabaseGlobals::DisplayDatabaseError(*db, true);
        return false;
    }
    if (!unit.Commit()) {
        DatabaseGlobals::DisplayDatabaseError(*db, false);
        return false;
    }
    return true;
}

void wGameEdit::ShowModalWithin(QWidget* window)
{
    if (window && parentWidget() != window->window())
        setParent(window->window(), windowFlags());
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    exec();
}

// --- Events ---

void wGameEdit::miniCal_DateChanged()
{
    const QDate d = miniCal->CurrentDate().date();
    MonthField->setText(miniCal->MonthStr());
    YearField->setText(QString::number(d.year()));
    LongDateST->setText(abbreviatedDate(d));
    if (!loading_)
        dateMoved_ = true;
}

void wGameEdit::YearField_TextChange()
{
    const QString text = YearField->text();
    if (text.size() != 4)
        return;
    const int year = int(SqlText::LeadingNumber(text));
    if (year > 1600)
        miniCal->SetTheYear(year);
}

void wGameEdit::bOK_Action()
{
    // A value the column does not take keeps the sheet open on its field.
    QString message;
    const int refused = RefusedField(&message);
    if (refused >= 0) {
        UIServices::Get().MsgBox(message, this);
        fieldControls()[refused]->setFocus();
        return;
    }
    pressedOK = SaveToDatabase(GameID);
    done(pressedOK ? QDialog::Accepted : QDialog::Rejected);
}

void wGameEdit::bCancel_Action()
{
    pressedOK = false;
    done(QDialog::Rejected);
}

void wGameEdit::reject()
{
    bCancel_Action();
}
