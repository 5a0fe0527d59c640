#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class Database;
class MiniCalendar;
class numberTextArea;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Game Information" sheet: one Games row's number, type, start time, day or night,
// location, opponent, result, score and date, the date picked on a month calendar with month
// and year steppers and a typed year. OK writes the row back.
class wGameEdit : public QDialog {
    Q_OBJECT
public:
    explicit wGameEdit(QWidget* parent = nullptr);

    // True when the sheet was left with OK and the row was written.
    bool pressedOK = false;
    Database* db = nullptr;
    QString GameID;

    // Fills the sheet from the Games row.
    void LoadObjects(Database& database, const QString& gameID);
    // Writes the row; false when the database refused it (the user has been told) or a field
    // holds no value of its column's kind.
    bool SaveToDatabase(const QString& gameID);
    // The first field (in the order of the Games columns it fills) whose text is no value of
    // its column's kind, such as a game number that is no whole number, with the reason; -1
    // when every field is fine.
    int RefusedField(QString* message) const;
    // Shows the sheet modally within the window until OK or Cancel hides it.
    void ShowModalWithin(QWidget* window);

    // --- Controls, by their design names ---
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* MonthField = nullptr;
    QLineEdit* YearField = nullptr;
    MiniCalendar* miniCal = nullptr;
    QLabel* LongDateST = nullptr;
    QPushButton* MonthIncrease = nullptr;
    QPushButton* MonthDecrease = nullptr;
    QPushButton* YearIncrease = nullptr;
    QPushButton* YearDecrease = nullptr;
    numberTextArea* efGameNumber = nullptr;
    QComboBox* cbGameType = nullptr;
    QLineEdit* efTime = nullptr;
    QComboBox* cbDayOrNight = nullptr;
    QComboBox* cbLocation = nullptr;
    QLineEdit* efOpponent = nullptr;
    QList<QLabel*> StaticText1;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;
    QLineEdit* efScore = nullptr;
    QComboBox* cbResult = nullptr;

    // The text a date takes in the GameDate column.
    static QString DateText(const QDate& date);
    // The date a stored GameDate text holds; an invalid date when it holds none.
    static QDate ReadDate(const QString& text);

protected:
    void reject() override;

private:
    void YearField_TextChange();
    void miniCal_DateChanged();
    void bOK_Action();
    void bCancel_Action();
    QPushButton* stepper(const QString& name, bool increase);
    // The fields of the text columns and their texts, in the order of those columns.
    QList<QWidget*> fieldControls() const;
    QStringList fieldTexts() const;

    // The stored GameDate text when the sheet could not read it; kept unless the user moves
    // the date.
    QString unreadDate_;
    bool dateMoved_ = false;
    bool loading_ = false;
};
