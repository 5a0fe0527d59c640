#pragma once

#include <QPlainTextEdit>
#include <QString>

// The formula field of the report editor: a multi-line plain text area into which the
// operator buttons and the column pickers put pieces of a formula at the caret.
class FormulaField2 : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FormulaField2(QWidget* parent = nullptr);

    // Replaces the selection (or puts the piece in at the caret), leaves the caret right after
    // the piece and takes the keyboard focus. The change is an edit like typing.
    void AddToField(const QString& piece);
    // The caret's position, and placing a bare caret (no selection).
    int CaretPosition() const;
    void SetCaretPosition(int position);
};
