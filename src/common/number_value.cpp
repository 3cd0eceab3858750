/*
 * Tells by the stored type alone whether a variant holds a number, so numeric text and booleans do
 * not count.
 */
#include "common/number_value.h"

#include "common/decimal.h"

bool isBuiltInNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

bool isNumberValue(const QVariant &value)
{
    // Decimal's type id is assigned at run time and cannot be a case label.
    return isBuiltInNumber(value) || value.typeId() == qMetaTypeId<Decimal>();
}
