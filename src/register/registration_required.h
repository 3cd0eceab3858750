#pragma once
#include <QList>
#include <QString>

// What a new registration must hold before it is saved: what the return,
// assessment and letter windows later read of the taxpayer. The personal
// layout takes the owner's columns (prefix P), the business layout the
// business's (prefix B).
struct RequiredRegistrationField {
    QString column;  // the wpr column
    QString editor;  // object name of the box that takes it
    QString caption; // as the refusal names it
};

QList<RequiredRegistrationField> requiredRegistrationFields(bool personal);

// The refusal of an empty required field: "<caption> Masih Kosong...!!!".
QString missingFieldMessage(const QString &caption);

// The refusal of a text longer than its column: the caption and the width.
QString tooLongMessage(const QString &caption, int width);
