#include "platform/FieldType.h"

namespace FieldTypes {

FieldType FromDeclaredType(const QString& declaredType)
{
    const QString word = declaredType.trimmed().toLower().section(QLatin1Char('('), 0, 0).trimmed();
    static const struct {
        const char* word;
        FieldType type;
    } kWords[] = {
        {"integer", FieldType::Int64},       {"bigint", FieldType::Int64},
        {"int", FieldType::Integer},         {"mediumint", FieldType::Integer},
        {"smallint", FieldType::SmallInt},   {"tinyint", FieldType::SmallInt},
        {"double", FieldType::Double},       {"double precision", FieldType::Double},
        {"float", FieldType::Float},         {"real", FieldType::Float},
        {"numeric", FieldType::Decimal},     {"decimal", FieldType::Decimal},
        {"varchar", FieldType::Text},        {"text", FieldType::Text},
        {"char", FieldType::Char},           {"character", FieldType::Char},
        {"blob", FieldType::Blob},           {"binary", FieldType::Blob},
        {"date", FieldType::Date},           {"time", FieldType::Time},
        {"timestamp", FieldType::Timestamp}, {"datetime", FieldType::Timestamp},
        {"boolean", FieldType::Boolean},     {"bool", FieldType::Boolean},
    };
    for (const auto& w : kWords)
        if (word == QLatin1String(w.word))
            return w.type;
    return FieldType::Text;
}

} // namespace FieldTypes
