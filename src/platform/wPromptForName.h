#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The small name prompt: a question, a name field, "Save" and "Cancel". save tells which
// button hid the prompt; the name is handed back as typed, an empty one included.
class wPromptForName : public QDialog {
    Q_OBJECT
public:
    explicit wPromptForName(QWidget* parent = nullptr);

    // Shows the prompt modally within the window and returns once a button has hidden it.
    void ShowModalWithin(QWidget* window);

    QLabel* stCaption = nullptr;
    QLineEdit* efName = nullptr;
    QPushButton* bAction = nullptr;
    QPushButton* bCancel = nullptr;
    bool save = false;

public slots:
    void reject() override; // Escape and closing the window are Cancel
};
