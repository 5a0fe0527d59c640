#include "platform/StyledText.h"

bool StyledText::Run::SameStyle(const Run& other) const
{
    return font == other.font && size == other.size && color == other.color &&
           bold == other.bold && italic == other.italic && underline == other.underline;
}

QString StyledText::Text() const
{
    QString t;
    for (const Run& r : runs)
        t += r.text;
    return t;
}
