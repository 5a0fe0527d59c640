#pragma once

#include "web/WebWindow.h"
#include "web/cssTheme.h"

#include <QList>
#include <QString>

class AutoButton;
class Database;
class Listbox;
class MainWindowServices;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SmartSplitter;

// The style window ("Modify Web Styles"): the team file's web style sheet as a list of styles
// and the selected style's properties, edited rule by rule in the style sheet engine's one
// list, with colour swatches and the colour picker, quick colour themes, a reset to the
// built-in sheet and a preview of the sample page. The sheet reaches the team file only
// through Apply and Save. Closing only hides the window, so that its opener can read its
// bounds after the modal run and then close it for good.
class wCSS : public WebWindowBase {
    Q_OBJECT
public:
    explicit wCSS(MainWindowServices& w, QWidget* parent = nullptr);
    ~wCSS() override;

    // The reports page's Styles command: the window for the main window, at the bounds stored
    // under "CSS Styles Window", run modally, its bounds stored back, then closed.
    static void ModifyStylesAction(MainWindowServices& w);

    // Shows the window modally and returns once it has been hidden.
    void ShowModal();

    // Stores the engine's sheet under "MasterStyles.css" and marks the team file changed.
    void SaveToFile();
    // Appends the themes of the themes text to themes.
    void LoadThemes();
    // Applies themes[index] to the engine's styles, unsaved edits included, and keeps the
    // result as cssMain.
    void ChangeTheme(int index);

    bool CloseMe = false;
    MainWindowServices* wb = nullptr;
    Database* db = nullptr;
    QString cssMain;
    QList<cssTheme> themes;

    QLabel* StaticText1 = nullptr;
    QComboBox* puThemes = nullptr;
    AutoButton* bAddStyle = nullptr;
    AutoButton* bDeleteStyle = nullptr;
    AutoButton* bAddProp = nullptr;
    AutoButton* bDeleteProp = nullptr;
    QCheckBox* cbColor = nullptr;
    SmartSplitter* splitterCSS = nullptr;
    Listbox* lbStyleNames = nullptr;
    Listbox* lbProperties = nullptr;
    QLabel* stComment = nullptr;
    QPushButton* bPreview = nullptr;
    QPushButton* bReset = nullptr;
    QPushButton* bApply = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bSave = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void splitterCSS_Open();
    void Event_Open();
    void Event_Close();
    void lbStyleNames_Change();
    void lbProperties_Change();
    void lbProperties_CellTextChange(int row, int column);
    bool lbProperties_CellClick(int row, int column);
    bool lbProperties_CellBackgroundPaint(QPainter& g, int row, int column);
    void bAddStyle_Action();
    void bDeleteStyle_Action();
    void bAddProp_Action();
    void bDeleteProp_Action();
    void bReset_Action();
    void bPreview_Action();
    void bApply_Action();
    void bSave_Action();
    void bCancel_Action();
    void puThemes_Change(int row);
    // Selects the selected style again, so that its properties are shown afresh.
    void reselectStyle();

    bool closed_ = false;
};
