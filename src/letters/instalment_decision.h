#pragma once
#include "common/date_triple.h"
#include "common/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// What an instalment decision stores on the tax record it decides.
struct DecisionValues {
    int terms = 0;                       // SPT_JMLANGSUR
    Decimal extraInterest;               // SPTANG_BNGTMBHN, whole rupiah half up
    Decimal principalTotal;              // SPTANG_TOTTMBHN, whole rupiah half up
    DateTriple decidedOn;                // THANG, BLANG, HRANG
    qint64 number = 0;                   // NOANG
    std::optional<DateTriple> appliedOn; // THSANG1, BLSANG1, HRSANG1; empty when no date was given
    QString error;                       // for the operator; nothing is stored when set

    bool ok() const { return error.isEmpty(); }
};

struct DecisionInput {
    int terms = 0;
    Decimal extraInterest;  // "Bunga Tambahan" as shown
    Decimal principalTotal; // "Total Pokok Angsur" as shown
    QDate decidedOn;        // "Tanggal Entry "
    qint64 number = 0;      // "Nomor Angsuran"
    QDate appliedOn;        // the application letter, may be empty
};

// Checks and rounds what the decision window saves: 1 to 99 terms, a number
// above 0, a decision date that can be stored.
DecisionValues decisionValues(const DecisionInput &input);

// The taxpayer's NPWPD as the decision window shows it, as the register
// writes it everywhere: "P.1.0001234.5.3".
QString npwpdLabel(const QVariant &pr, const QVariant &gol, const QVariant &nopok, const QVariant &bkec,
                   const QVariant &bkel);
