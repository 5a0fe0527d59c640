#include "platform/DatabaseField.h"

#include "platform/SqlText.h"

QString DatabaseField::StringValue() const
{
    if (value_.isNull())
        return QString();
    if (value_.typeId() == QMetaType::Double)
        return SqlText::DoubleToText(value_.toDouble());
    if (value_.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value_.toByteArray());
    return value_.toString();
}

qint64 DatabaseField::IntegerValue() const
{
    switch (value_.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return value_.toLongLong();
    case QMetaType::Double:
        return SqlText::ToInteger(value_.toDouble());
    default:
        return SqlText::ToInteger(SqlText::LeadingNumber(StringValue()));
    }
}

double DatabaseField::DoubleValue() const
{
    switch (value_.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Bool:
        return value_.toDouble();
    default:
        return SqlText::LeadingNumber(StringValue());
    }
}

bool DatabaseField::BooleanValue() const
{
    switch (value_.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Bool:
        return value_.toDouble() != 0;
    default: {
        const QString s = StringValue().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        return SqlText::LeadingNumber(s) != 0;
    }
    }
}
