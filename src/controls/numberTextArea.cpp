#include "controls/numberTextArea.h"

#include <QKeyEvent>

numberTextArea::numberTextArea(QWidget* parent) : QLineEdit(parent) {}

bool numberTextArea::KeyAccepted(const QString& keyText)
{
    // Keys that type nothing (arrows, Home, function keys) are control keys too.
    for (const QChar c : keyText) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u < 32 || u == 127))
            return false;
    }
    return true;
}

void numberTextArea::keyPressEvent(QKeyEvent* event)
{
    // Ctrl combinations are the field's own commands (copy, select all); they type nothing.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !KeyAccepted(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
