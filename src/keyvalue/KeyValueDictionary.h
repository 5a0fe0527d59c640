#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <utility>

// The entries of a key-value file: text keys matched without regard to letter case, each with
// one text value, enumerated in the order in which their keys first arrived.
class KeyValueDictionary {
public:
    bool HasKey(const QString& key) const;
    // The value under the key, or fallback when there is none.
    QString Value(const QString& key, const QString& fallback = QString()) const;
    // Replaces the value of a key already present (its first spelling and place stay).
    void SetValue(const QString& key, const QString& value);
    // True when there was an entry to remove.
    bool Remove(const QString& key);
    void Clear();
    qsizetype Count() const { return entries.size(); }

    // Keys and entries in enumeration order.
    QStringList Keys() const;
    QList<std::pair<QString, QString>> Entries() const;

private:
    struct Entry {
        QString key;
        QString value;
        quint64 sequence = 0;
    };
    static QString folded(const QString& key) { return key.toCaseFolded(); }

    QHash<QString, Entry> entries; // by case-folded key
    QMap<quint64, QString> order;  // arrival number to case-folded key
    quint64 nextSequence = 0;
};
