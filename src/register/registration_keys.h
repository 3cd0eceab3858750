#pragma once
#include <QString>
#include <QVariant>

class Dataset;

// The numbers a register row is known by, built from its key columns.
struct RegisterKey {
    QString pr;    // kind of payer, "P" or "R"
    QString gol;   // taxpayer group
    QString nopok; // taxpayer number
    QString bkec;  // business district
    QString bkel;  // business sub-district

    // The key columns of the dataset's current row (or its edit buffer).
    static RegisterKey of(const Dataset &row);

    // The displayed taxpayer number, as every print writes it: PR.GOL.NOPOK.BKEC.BKEL
    // with NOPOK left-filled with "0" to 7 digits and the districts to 2
    // (never shortened).
    QString npwpd() const;
    // The shorter key of the audit texts: GOL.NOPOK.BKEC.BKEL, NOPOK as is.
    QString auditText() const;
};

// The text of a column value, empty for NULL (a NULL read from an integer
// column would otherwise read as "0").
QString valueText(const QVariant &value);

// The taxpayer number typed by the operator, as the register stores it; an
// invalid QVariant when the text is not a whole number of at most nine
// digits (the column is a 32-bit integer).
QVariant parseNopok(const QString &typed);
