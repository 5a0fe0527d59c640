#pragma once

#include <QLineEdit>

// A one-line field that takes only the keys "0" to "9", ".", Delete and the control keys
// (Backspace, Tab, Return, the arrows, ...); every other key is swallowed.
class numberTextArea : public QLineEdit {
    Q_OBJECT
public:
    explicit numberTextArea(QWidget* parent = nullptr);

    // Whether a key typing this text is let through.
    static bool KeyAccepted(const QString& keyText);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
