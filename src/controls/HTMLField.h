#pragma once

#include "platform/StyledText.h"

#include <QTextEdit>

// The styled multi-line text field of the print header and footer: its styled text is set and
// read as a whole, and every change of its text raises TextChange.
class HTMLField : public QTextEdit {
    Q_OBJECT
public:
    explicit HTMLField(QWidget* parent = nullptr);

    // The text as runs of one style each; paragraphs end in a CR.
    StyledText GetStyledText() const;
    // Replaces the whole text; CR, LF and CR LF all end a paragraph. A run without a font or
    // size takes the field's own.
    void SetStyledText(const StyledText& text);

signals:
    void TextChange();
};
