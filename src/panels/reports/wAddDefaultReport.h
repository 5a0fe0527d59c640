#pragma once

#include <QDialog>
#include <QStringList>

class Listbox;
class QLabel;
class QPushButton;

// The sheet that lists the sport's default reports, in the order of their text, for the user
// to pick the ones to add.
class wAddDefaultReport : public QDialog {
    Q_OBJECT
public:
    explicit wAddDefaultReport(QWidget* parent = nullptr);

    bool userSaved = false; // only Add sets it

    QLabel* StaticText1 = nullptr;
    Listbox* lbAdd = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bSave = nullptr;

    // The report selection text of the chosen rows: "," then each row's report number and ","
    // (row 0 is report 1).
    QString Selection() const;

    void bSave_Action();
    void bCancel_Action();
};
