#pragma once

#include <QList>
#include <QString>

class RecordSet;

// The order of the reports page's player and game chooser: the ORDER BY list the file's
// preferences hold, with texts compared as the roster compares them (TextCollation) rather
// than by the engine's byte order.
namespace ChooserOrder {

struct Term {
    QString expression;
    bool descending = false;
};

// The terms of an ORDER BY list ("p.Last ASC, p.First ASC"), each without its ASC, DESC,
// COLLATE or NULLS clause; empty when the list can not be read so.
QList<Term> Terms(const QString& order);

// Sorts the rows by the fields from firstKey on (1-based), one per term: empty values first,
// then numbers by value, then texts by the collation, then anything else; rows alike keep
// their order.
void Sort(RecordSet& rows, int firstKey, const QList<Term>& terms);

} // namespace ChooserOrder
