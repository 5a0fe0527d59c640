#pragma once

#include <QString>
#include <QStringList>

// One rule of the web reports' style sheet: its selector, its declarations in order and the
// comment written before it. properties and values always have the same length.
class StyleClass {
public:
    QString name;
    QStringList properties;
    QStringList values;
    QString comment;

    bool operator==(const StyleClass&) const = default;
};
