#include "keyvalue/KeyValueDictionary.h"

bool KeyValueDictionary::HasKey(const QString& key) const
{
    return entries.contains(folded(key));
}

QString KeyValueDictionary::Value(const QString& key, const QString& fallback) const
{
    const auto it = entries.constFind(folded(key));
    return it == entries.constEnd() ? fallback : it->value;
}

void KeyValueDictionary::SetValue(const QString& key, const QString& value)
{
    const QString f = folded(key);
    auto it = entries.find(f);
    if (it != entries.end()) {
        it->value = value;
        return;
    }
    const quint64 seq = nextSequence++;
    entries.insert(f, Entry{key, value, seq});
    order.insert(seq, f);
}

bool KeyValueDictionary::Remove(const QString& key)
{
    const auto it = entries.find(folded(key));
    if (it == entries.end())
        return false;
    order.remove(it->sequence);
    entries.erase(it);
    return true;
}

void KeyValueDictionary::Clear()
{
    entries.clear();
    order.clear();
}

QStringList KeyValueDictionary::Keys() const
{
    QStringList out;
    out.reserve(entries.size());
    for (const QString& f : order)
        out << entries.value(f).key;
    return out;
}

QList<std::pair<QString, QString>> KeyValueDictionary::Entries() const
{
    QList<std::pair<QString, QString>> out;
    out.reserve(entries.size());
    for (const QString& f : order) {
        const Entry& e = *entries.constFind(f);
        out.append({e.key, e.value});
    }
    return out;
}
