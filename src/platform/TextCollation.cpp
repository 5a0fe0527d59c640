#include "platform/TextCollation.h"

#include <QLocale>

namespace {

QLocale collationLocale()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

TextCollation::TextCollation() : collator_(collationLocale())
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(true);
}

int TextCollation::Compare(const QString& a, const QString& b) const
{
    return collator_.compare(a, b);
}

std::vector<QCollatorSortKey> TextCollation::Keys(const std::vector<QString>& texts) const
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString& t : texts)
        keys.push_back(collator_.sortKey(t));
    return keys;
}
