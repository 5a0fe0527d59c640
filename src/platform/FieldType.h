#pragma once

#include <QString>

// The field type codes of record set columns and table schemas, as stored files and the
// callers' tests have them.
enum class FieldType : int {
    Null = 0,
    SmallInt = 2,
    Integer = 3,
    Char = 4,
    Text = 5,
    Float = 6,
    Double = 7,
    Date = 8,
    Time = 9,
    Timestamp = 10,
    Boolean = 12,
    Decimal = 13,
    Blob = 15,
    String = 18,
    Int64 = 19,
};

namespace FieldTypes {

// The type of a code; codes the table does not know stay as they are.
inline FieldType FromCode(qint64 code)
{
    return static_cast<FieldType>(int(code));
}
inline int Code(FieldType t)
{
    return static_cast<int>(t);
}
// The integer kinds.
inline bool IsInteger(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Int64;
}
// The integer, floating and decimal kinds.
inline bool IsNumeric(FieldType t)
{
    return IsInteger(t) || t == FieldType::Float || t == FieldType::Double ||
           t == FieldType::Decimal;
}
// The type of a declared column type ("integer", "double", "varchar", ...); text when the
// declaration names no known type.
FieldType FromDeclaredType(const QString& declaredType);

} // namespace FieldTypes
