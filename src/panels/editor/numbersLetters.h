#pragma once

#include <QLineEdit>
#include <QString>

// A one-line text field for names: it takes letters and digits and, by its options, spaces, a
// digit in first place and further characters. Typed keys pass its filter; so does pasted and
// dropped text, character by character, so a character the field refuses cannot come in by the
// clipboard either. Text set by code is taken as it stands.
class numbersLetters : public QLineEdit {
    Q_OBJECT
public:
    explicit numbersLetters(QWidget* parent = nullptr);

    bool allowSpaces = false;
    bool allowFirstCharNumber = false;
    QString allowCharacters;

    // Whether the filter lets a typed key through while the selection starts at selStart. The
    // key is one character: Tab 9, Backspace 8, Delete 127 and the arrows 28 to 31 stand for
    // those keys.
    bool AcceptsKey(QChar key, int selStart) const;
    // What of a text the filter lets in when its characters are typed one after the other
    // from position start.
    QString Filtered(const QString& text, int start) const;
    // Pastes the clipboard's text through the filter.
    void Paste();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void insertFiltered(const QString& text);
};
