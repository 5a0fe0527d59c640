#include "panels/editor/numbersLetters.h"

#include "platform/Listbox.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

numbersLetters::numbersLetters(QWidget* parent) : QLineEdit(parent)
{
    // Names are not words: no corrections or completions by an input method.
    setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

bool numbersLetters::AcceptsKey(QChar key, int selStart) const
{
    const ushort c = key.unicode();
    if (c == 9 || c == 8 || c == 127 || (c >= 28 && c <= 31))
        return true;
    const bool digit = c >= '0' && c <= '9';
    if (digit && !allowFirstCharNumber && selStart == 0)
        return false;
    if (digit || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    if (c == ' ' && allowSpaces)
        return true;
    return allowCharacters.contains(key);
}

QString numbersLetters::Filtered(const QString& text, int start) const
{
    QString kept;
    for (const QChar c : text) {
        // Control characters are never part of a pasted name.
        if (c.unicode() < 32 || c.unicode() == 127)
            continue;
        if (AcceptsKey(c, start + int(kept.size())))
            kept += c;
    }
    return kept;
}

void numbersLetters::insertFiltered(const QString& text)
{
    if (isReadOnly())
        return;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString kept = Filtered(text, start);
    if (!kept.isEmpty() || hasSelectedText())
        insert(kept);
}

void numbersLetters::Paste()
{
    insertFiltered(QApplication::clipboard()->text());
}

void numbersLetters::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    // Shortcuts and keys that type nothing (Home, End, ...) are the field's own business.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString key = Listbox::KeyText(event->key(), event->text());
    if (mods != Qt::NoModifier || key.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (key.size() == 1 && AcceptsKey(key.at(0), start)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept(); // refused: swallowed
}

void numbersLetters::dropEvent(QDropEvent* event)
{
    // A move inside the field keeps what the field already holds.
    if (event->source() == this || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insertFiltered(event->mimeData()->text());
    event->acceptProposedAction();
}

void numbersLetters::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection clipboard where the desktop has one.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        insertFiltered(QApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void numbersLetters::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    filtered.setCommitString(Filtered(event->commitString(), start), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}
