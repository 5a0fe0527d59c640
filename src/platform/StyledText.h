#pragma once

#include <QColor>
#include <QList>
#include <QString>

// A styled text as text areas hold it: an ordered list of runs, each a piece of text in one
// font, size, colour and set of bold, italic and underline. Paragraphs end in a CR inside the
// runs' texts.
class StyledText {
public:
    struct Run {
        QString text;
        QString font;
        float size = 12.0f; // points
        QColor color = QColor(0, 0, 0);
        bool bold = false;
        bool italic = false;
        bool underline = false;

        bool operator==(const Run& other) const = default;
        // The same style, whatever the text.
        bool SameStyle(const Run& other) const;
    };

    QList<Run> runs;

    bool operator==(const StyledText& other) const = default;
    // All runs' texts joined.
    QString Text() const;
};
