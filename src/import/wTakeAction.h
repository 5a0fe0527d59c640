#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The two questions of the import command for other team files: a 2.x or a 3.x file, and
// whether the open file's players, games and statistics are erased first. Its buttons only
// hide it, so the caller reads the answers before it closes the dialog.
class wTakeAction : public QDialog {
    Q_OBJECT
public:
    explicit wTakeAction(QWidget* parent = nullptr);

    // True when the user left with OK.
    bool SelectedOK = false;

    QLabel* StaticText1 = nullptr;
    // 0 "2.x Quorvant File", 1 "3.x Quorvant File".
    QList<QRadioButton*> rbOption;
    QCheckBox* cbCheck = nullptr;
    QPushButton* bQuit = nullptr;
    QPushButton* bOK = nullptr;

    // Shows the dialog modal within the window and returns when it hides.
    void ShowModalWithin(QWidget* window);

    void bOK_Action();
    void bQuit_Action();

protected:
    // Escape and the close box answer Cancel.
    void reject() override;
};
