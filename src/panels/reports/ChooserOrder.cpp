#include "panels/reports/ChooserOrder.h"

#include "platform/RecordSet.h"
#include "platform/TextCollation.h"

#include <QRegularExpression>
#include <algorithm>
#include <numeric>
#include <vector>

namespace ChooserOrder {

namespace {

// The list's items at its top level: commas inside brackets or quotes belong to an item.
QStringList items(const QString& order)
{
    QStringList out;
    QString item;
    int depth = 0;
    QChar quote;
    for (QChar c : order) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            out << item;
            item.clear();
            continue;
        }
        item += c;
    }
    out << item;
    return out;
}

enum class Rank { Empty, Number, Text, Other };

Rank rankOf(const QVariant& v)
{
    if (v.isNull())
        return Rank::Empty;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return Rank::Number;
    case QMetaType::QString:
        return Rank::Text;
    default:
        return Rank::Other;
    }
}

} // namespace

QList<Term> Terms(const QString& order)
{
    static const QRegularExpression tail(
        QStringLiteral("\\s+(?:ASC|DESC|COLLATE\\s+\\w+|NULLS\\s+(?:FIRST|LAST))\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression desc(QStringLiteral("\\s+DESC\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<Term> terms;
    for (const QString& item : items(order)) {
        QString expression = item.trimmed();
        QString clauses;
        for (QRegularExpressionMatch m = tail.match(expression); m.hasMatch();
             m = tail.match(expression)) {
            clauses.prepend(m.captured(0));
            expression.truncate(m.capturedStart());
        }
        if (expression.trimmed().isEmpty())
            return {};
        terms << Term{expression.trimmed(), desc.match(clauses).hasMatch()};
    }
    return terms;
}

void Sort(RecordSet& rows, int firstKey, const QList<Term>& terms)
{
    const int n = rows.RecordCount();
    const int keys = int(terms.size());
    if (n < 2 || keys == 0 || rows.FieldCount() < firstKey + keys - 1)
        return;
    std::vector<QVariant> values(size_t(n) * size_t(keys));
    rows.MoveFirst();
    for (int r = 0; r < n; ++r, rows.MoveNext())
        for (int k = 0; k < keys; ++k)
            values[size_t(r) * size_t(keys) + size_t(k)] = rows.IdxField(firstKey + k).Value();
    // Each term's texts get their collation keys once.
    const TextCollation collation;
    std::vector<std::vector<QCollatorSortKey>> textKeys(static_cast<size_t>(keys));
    for (int k = 0; k < keys; ++k) {
        std::vector<QString> texts(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r)
            texts[size_t(r)] = values[size_t(r) * size_t(keys) + size_t(k)].toString();
        textKeys[size_t(k)] = collation.Keys(texts);
    }
    const auto compare = [&](int a, int b, int k) {
        const QVariant& x = values[size_t(a) * size_t(keys) + size_t(k)];
        const QVariant& y = values[size_t(b) * size_t(keys) + size_t(k)];
        const Rank rx = rankOf(x);
        const Rank ry = rankOf(y);
        if (rx != ry)
            return rx < ry ? -1 : 1;
        if (rx == Rank::Number) {
            const double dx = x.toDouble();
            const double dy = y.toDouble();
            return dx < dy ? -1 : dx > dy ? 1 : 0;
        }
        if (rx == Rank::Text)
            return textKeys[size_t(k)][size_t(a)].compare(textKeys[size_t(k)][size_t(b)]);
        return 0;
    };
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < keys; ++k)
            if (const int c = compare(a, b, k); c != 0)
                return terms[k].descending ? c > 0 : c < 0;
        return false;
    });
    rows.ReorderRows(order);
}

} // namespace ChooserOrder
