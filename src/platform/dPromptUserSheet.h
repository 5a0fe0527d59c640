#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The prompt sheet: a message, up to three buttons laid out from the right (bAction, the
// default, then bCancel, then bAlternate) and a "don't show again" check box. Whichever button
// is pressed sets myAction (1, 2 or 3) and hides the sheet.
class dPromptUserSheet : public QDialog {
    Q_OBJECT
public:
    explicit dPromptUserSheet(QWidget* parent = nullptr);

    // Shows the sheet window-modally on the window (application-modal without one) and
    // returns myAction once a button has hidden it.
    int ShowModalWithin(QWidget* window);
    // Places the message, the check box and the visible buttons; showing the sheet does it.
    void Arrange();

    QLabel* stMessage = nullptr;
    QPushButton* bAction = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bAlternate = nullptr;
    QCheckBox* cbDontShowAgain = nullptr;
    int myAction = 0;

public slots:
    // Escape is Cancel while bCancel is shown; otherwise the sheet waits for a button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};
