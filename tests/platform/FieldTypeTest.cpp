#include "platform/FieldType.h"
#include "platform/Database.h"

#include <gtest/gtest.h>

TEST(FieldType, DeclaredTypesAndTheirKinds)
{
    struct Case {
        const char* declared;
        FieldType type;
        bool numeric;
    };
    const Case cases[] = {
        {"integer", FieldType::Int64, true},
        {"INT", FieldType::Integer, true},
        {"smallint", FieldType::SmallInt, true},
        {"double", FieldType::Double, true},
        {"real", FieldType::Float, true},
        {"decimal(8,2)", FieldType::Decimal, true},
        {"varchar(30)", FieldType::Text, false},
        {"char", FieldType::Char, false},
        {"boolean", FieldType::Boolean, false},
        {"date", FieldType::Date, false},
        {"timestamp", FieldType::Timestamp, false},
        {"blob", FieldType::Blob, false},
        {"", FieldType::Text, false},
        {"whatever", FieldType::Text, false},
    };
    for (const Case& c : cases) {
        const FieldType t = FieldTypes::FromDeclaredType(QString::fromLatin1(c.declared));
        EXPECT_EQ(t, c.type) << c.declared;
        EXPECT_EQ(FieldTypes::IsNumeric(t), c.numeric) << c.declared;
        EXPECT_EQ(Database::FieldTypeCode(QString::fromLatin1(c.declared)), FieldTypes::Code(t));
    }
    // The codes stored files and callers know.
    EXPECT_EQ(FieldTypes::Code(FieldType::Int64), 19);
    EXPECT_EQ(FieldTypes::Code(FieldType::Boolean), 12);
    EXPECT_EQ(FieldTypes::Code(FieldType::Text), 5);
    EXPECT_FALSE(FieldTypes::IsNumeric(FieldTypes::FromCode(18)));
}
