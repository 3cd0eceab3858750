#pragma once
#include "ui/criteria_fields.h"

#include <QList>
#include <QVariant>

#include <functional>

class QWidget;

// One field of the criteria panel being read: its reader turns the box into
// the value the criteria keep and the values its column is compared with.
struct FieldReading {
    const CriteriaField &field;
    Criteria &criteria;
    QWidget *panel; // the panel: its tick boxes, the parent of its messages
    // The field's box; "1" and "2" name the boxes of a pair.
    std::function<QWidget *(const char *suffix)> box;
    // A message naming the field, the cursor put in the box; gives false.
    std::function<bool(const QString &why, const char *suffix)> refuse;
    QVariant value = {};               // null: left empty
    QList<QVariant> filterValues = {}; // empty: no condition
};

// Reads the field's box by its kind; false after a message.
bool readFieldBox(FieldReading &reading);

// The condition a field adds to the filter with the values read.
void addFieldCondition(const CriteriaField &field, const QList<QVariant> &values, ListFilter &filter);
