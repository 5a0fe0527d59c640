#include "platform/SqlStatement.h"

#include "platform/SqlText.h"

#include <sqlcipher/sqlite3.h>

#include <utility>

SqlStatement::~SqlStatement()
{
    Finalize();
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept : st_(std::exchange(other.st_, nullptr))
{
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept
{
    if (this != &other) {
        Finalize();
        st_ = std::exchange(other.st_, nullptr);
    }
    return *this;
}

void SqlStatement::Finalize()
{
    if (st_) {
        sqlite3_finalize(st_);
        st_ = nullptr;
    }
}

int SqlStatement::Prepare(sqlite3* db, const QByteArray& sql, QByteArray* tail)
{
    Finalize();
    const char* rest = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st_, &rest);
    if (tail)
        *tail = rest ? QByteArray(rest, int(sql.constData() + sql.size() - rest)) : QByteArray();
    if (rc != SQLITE_OK)
        Finalize();
    return rc;
}

int SqlStatement::Bind(int i, const QVariant& v)
{
    if (v.isNull())
        return sqlite3_bind_null(st_, i);
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st_, i, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(st_, i, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray b = v.toString().toUtf8();
        return sqlite3_bind_text(st_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    }
}

int SqlStatement::Bind(const QList<QVariant>& values, int first)
{
    for (int i = 0; i < values.size(); ++i) {
        const int rc = Bind(first + i, values[i]);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

int SqlStatement::ParameterCount() const
{
    return st_ ? sqlite3_bind_parameter_count(st_) : 0;
}

int SqlStatement::Step()
{
    return st_ ? sqlite3_step(st_) : SQLITE_MISUSE;
}

int SqlStatement::ColumnCount() const
{
    return st_ ? sqlite3_column_count(st_) : 0;
}

QVariant SqlStatement::Value(int i) const
{
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(st_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st_, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, i)),
                                   sqlite3_column_bytes(st_, i)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(Text(i));
    }
}

QString SqlStatement::Text(int i) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(st_, i)) : QString();
}

bool SqlStatement::IsNull(int i) const
{
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

QString SqlStatement::StringValue(int i) const
{
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(qint64(sqlite3_column_int64(st_, i)));
    case SQLITE_FLOAT:
        return SqlText::DoubleToText(sqlite3_column_double(st_, i));
    case SQLITE_BLOB:
        return QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(st_, i)),
                                 sqlite3_column_bytes(st_, i));
    default:
        return Text(i);
    }
}

double SqlStatement::DoubleValue(int i) const
{
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(st_, i);
    default:
        return SqlText::LeadingNumber(StringValue(i));
    }
}

bool SqlStatement::BooleanValue(int i) const
{
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(st_, i) != 0;
    default: {
        const QString s = StringValue(i).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        return SqlText::LeadingNumber(s) != 0;
    }
    }
}
