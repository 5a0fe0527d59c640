#pragma once

#include <QObject>
#include <QString>

class HTMLField;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class wMainWin;

// The per-file settings on page 4 of the main window: what reports show, how they print, how the
// reports page's choosers list players and games, and how data is entered. Every control is
// filled from the team file's variables while the window opens and stores a change at once,
// marking the window changed; the print header and footer wait for Save.
class PreferencesPage : public QObject {
    Q_OBJECT
public:
    // Places the page's controls on the page; header and footer are the window's fields.
    PreferencesPage(wMainWin& window, QWidget* page, HTMLField* header, HTMLField* footer);

    // Fills every control from the team database; stores nothing.
    void Fill();
    // Chooses the first entry ("<none>") of the games' or the players' filter, whose change
    // handling stores the empty clause; false when the box shows that entry already.
    bool ResetFilter(bool games);

    // --- The page's controls, by their design names ---
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText1[19] = {};
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QPushButton* bbTesting = nullptr;
    // Report settings
    QCheckBox* cbDisplayReportTitle = nullptr;
    QCheckBox* cbDisplayReportDate = nullptr;
    QCheckBox* cbDisplayReportTime = nullptr;
    QCheckBox* cbSortableTables = nullptr;
    QComboBox* pmDecimalSeparator = nullptr;
    QCheckBox* cbSortableTables1 = nullptr;
    QCheckBox* cbShowFiles = nullptr;
    QComboBox* pmFormatGames = nullptr;
    QComboBox* pmFormatPlayer = nullptr;
    QComboBox* pmOrderGames = nullptr;
    QComboBox* pmOrderPlayer = nullptr;
    QCheckBox* cbPopGame = nullptr;
    QCheckBox* cbPopPlayer = nullptr;
    QComboBox* pmGamesWhereClause = nullptr;
    QComboBox* pmPlayerWhereClause = nullptr;
    // Print settings
    QComboBox* cbPrintTextSize = nullptr;
    QComboBox* cbPrintTextFont = nullptr;
    HTMLField* efHeaderST = nullptr;
    HTMLField* efFooterST = nullptr;
    QComboBox* cbPrintTextSize1 = nullptr;
    // Data input settings
    QCheckBox* cbUseArrowKeys = nullptr;
    QCheckBox* cbAddGameDialog = nullptr;
    QLineEdit* tfStatsInputHdg1 = nullptr;
    QLineEdit* tfStatsInputHdg2 = nullptr;
    QLineEdit* tfiPhoneCategory1 = nullptr;
    QLineEdit* tfiPhoneCategory2 = nullptr;
    QComboBox* pmNameInputFormat = nullptr;

    // The stored expression of an entry of the chooser and order popups, and of the name format.
    static QString GamesFormat(int index);
    static QString PlayersFormat(int index);
    static QString GamesOrder(int index, bool descending);
    static QString PlayersOrder(int index, bool descending);

private:
    void buildReportSettings(QWidget* page);
    void buildPrintSettings(QWidget* page);
    void buildDataInputSettings(QWidget* page);
    void connectHandlers();

    void formatChanged(QComboBox* box, bool games);
    void orderChanged(bool games);
    void filterChanged(QComboBox* box, bool games);
    void rowHeightChanged();
    void headingChanged(int which);
    void nameFormatChanged();
    void fillNameFormat();
    void fillFilter(QComboBox* box, const QString& clauseKey, const QString& indexKey);
    void setStatsCaption(int which, const QString& heading);
    bool hasDatabase() const;
    void changed();

    wMainWin& w_;
    bool filling_ = false;
};
