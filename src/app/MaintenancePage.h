#pragma once

#include <QObject>

class AutoButton;
class ccQuery;
class Listbox;
class QLineEdit;
class QPushButton;
class QWidget;
class wMainWin;

// Page 7 of the main window: the file's variables listed, edited and removed, the data tables
// rebuilt, a plain copy of the file saved, and the SQL query panel.
class MaintenancePage : public QObject {
    Q_OBJECT
public:
    MaintenancePage(wMainWin& window, QWidget* page);

    // The variable whose value the list never shows.
    static const QString kPasswordName;
    static const QString kMask;

    void bbListVars_Action();
    void cRemoveVariable_Action();
    void bbFixDatabase_Action();
    void bbRecreateTable_Action();
    void bbSaveFile_Action();

    ccQuery* cclQuery = nullptr;
    QPushButton* bbSaveFile = nullptr;
    AutoButton* cRemoveVariable = nullptr;
    QPushButton* bbListVars = nullptr;
    Listbox* lbTest = nullptr;
    QPushButton* bbFixDatabase = nullptr;
    QPushButton* bbRecreateTable = nullptr;
    QLineEdit* efRecreateTableName = nullptr;

private:
    void lbTest_Change();
    void lbTest_DoubleClick();
    void lbTest_CellTextChange(int row, int column);
    void lbTest_CellAction(int row, int column);
    bool isPasswordRow(int row) const;

    wMainWin& w_;
};
