#pragma once

#include <QWidget>

class Database;
class MainWindowServices;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The SQL query panel of the maintenance page: runs one statement the user types against the
// window's in-memory team database and says whether it succeeded. Running what the user types is
// its job; a statement that changes rows or the schema marks the file changed.
class ccQuery : public QWidget {
    Q_OBJECT
public:
    explicit ccQuery(QWidget* parent = nullptr);

    void Initialize(MainWindowServices& window);
    void bRun_Action();

    QLabel* StaticText3 = nullptr;
    QPlainTextEdit* sql = nullptr;
    QPushButton* bRun = nullptr;
    QLabel* msg = nullptr;

private:
    MainWindowServices* w = nullptr;
    Database* db = nullptr;
};
