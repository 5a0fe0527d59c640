#pragma once

#include "web/WebWindow.h"

#include <QPointer>
#include <QStringList>

class Database;
class MainWindowServices;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The template editor: the team file's report template and style sheet as plain text, each
// with a working copy that keeps its edits while the other is shown. Save stores the texts
// that were changed in the editor and only those, so a sheet another window stored meanwhile
// is not overwritten with an older copy; Cancel and the close box drop the edits. The editor
// is an ordinary window; several may be open at once.
class wTemplateEdit : public WebWindowBase {
    Q_OBJECT
public:
    explicit wTemplateEdit(MainWindowServices& w, QWidget* parent = nullptr);
    ~wTemplateEdit() override;

    MainWindowServices* w = nullptr;
    Database* db = nullptr;
    // The working copies: 0 the report template, 1 the style sheet.
    QStringList template_;

    QPushButton* bRevert = nullptr;
    QPushButton* bDefault = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* pmTemplate = nullptr;
    QPlainTextEdit* efContents = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bSave = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pmTemplate_Change();
    void efContents_TextChange();
    void bSave_Action();
    void bCancel_Action();
    void bRevert_Action();
    void bDefault_Action();
    void Event_Close();
    // The stored text of a template (the built-in one when the file has none).
    QString storedText(int row) const;
    bool open() const;

    QStringList read_; // the texts as the editor read them, to tell what changed
    QPointer<QWidget> window_;
    bool closed_ = false;
};
