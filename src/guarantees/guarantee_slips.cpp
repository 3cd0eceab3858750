/*
 * Builds the rows for the payment tables as lists of column and value, without touching the
 * database. A guarantee slip and a rental slip start from one shared set of columns taken from
 * their record, and each then adds its own amounts. The ledger row is made later from a finished
 * guarantee slip, so what the slip holds decides what the ledger gets.
 */
#include "guarantees/guarantee_slips.h"

#include "common/date_triple.h"

namespace {

const QString kJ = QStringLiteral("J");

// QSqlRecord gives an invalid value for a name it lacks, so a misspelt column ends up empty in the
// row instead of failing.
QVariant col(const QSqlRecord &r, const char *name)
{
    return r.value(QString::fromLatin1(name));
}

// Serves only columns named alike on both sides; renamed ones are appended one by one.
void copy(RowValues &row, const QSqlRecord &from, std::initializer_list<const char *> columns)
{
    for (const char *c : columns)
        row.append({QString::fromLatin1(c), col(from, c)});
}

void fill(RowValues &row, std::initializer_list<const char *> columns, const QVariant &value)
{
    for (const char *c : columns)
        row.append({QString::fromLatin1(c), value});
}

// The deposit date as its triple; empty when no date was given.
void depositDate(RowValues &row, const QDate &paidOn)
{
    // The three columns are appended even without a date, so the row has the same columns either
    // way. 5 March 2024 gives 24, 3 and 5.
    const auto t = PecahTanggal(paidOn);
    row.append({QStringLiteral("THSET"), t ? QVariant(t->year2) : QVariant()});
    row.append({QStringLiteral("BLSET"), t ? QVariant(t->month) : QVariant()});
    row.append({QStringLiteral("HRSET"), t ? QVariant(t->day) : QVariant()});
}

// What a guarantee and a rental slip take alike from their record.
RowValues slipOfRecord(const QSqlRecord &record, const QDate &paidOn)
{
    RowValues row;
    copy(row, record, {"NOPOK", "PR", "GOL", "THP", "BLP", "HRP"});
    // KE becomes KEP here; guaranteeSlipOf relies on this when it looks for the slip of a record.
    row.append({QStringLiteral("KEP"), col(record, "KE")});
    copy(row, record, {"PEND", "PAD", "PJK", "AYT", "JEN", "URS", "PEM", "ORG", "PRG", "KGT", "DIN", "BID", "SUB"});
    copy(row, record, {"KEC", "KEL"});
    row.append({QStringLiteral("AYSU"), kJ});
    row.append({QStringLiteral("KDTAG"), kJ});
    row.append({QStringLiteral("NMSU"), QStringLiteral("SKPD")});
    // The slip names the assessment as its source document: the SKP dates and number of the record
    // go into the SU columns.
    row.append({QStringLiteral("THSU"), col(record, "THSKP")});
    row.append({QStringLiteral("BLSU"), col(record, "BLSKP")});
    row.append({QStringLiteral("HRSU"), col(record, "HRSKP")});
    row.append({QStringLiteral("THBSU"), col(record, "THBSKP")});
    row.append({QStringLiteral("BLBSU"), col(record, "BLBSKP")});
    row.append({QStringLiteral("HRBSU"), col(record, "HRBSKP")});
    row.append({QStringLiteral("NOSU"), col(record, "NOSKP")});
    copy(row, record, {"TPSET", "THSTP", "BLSTP", "HRSTP", "THESSP", "BLESSP", "HRESSP", "NOSSP"});
    // The kind is stored twice; KDKB is the copy guaranteeSlipOf compares.
    row.append({QStringLiteral("KDKB"), col(record, "KDRE")});
    row.append({QStringLiteral("KDRE"), col(record, "KDRE")});
    row.append({QStringLiteral("KDSET"), 1});
    row.append({QStringLiteral("KDBANK"), 10});
    fill(row, {"KDMED", "KDREF", "TGCGT", "TGCAIR", "DUP"}, 0);
    // PAJAK, RPSKP, BUSKP and RPSET are left out because the callers append them; naming one here
    // would put the column into the row twice.
    fill(row,
         {"RPSTP", "RPKB", "BUSTP", "BUKB", "BURET", "DDSKP", "DDSTP", "DDKB", "DDRET", "NAIK", "ADM", "RPSSTP",
          "RPSKB", "RPSRET", "UK1", "UK2", "UK3"},
         0);
    depositDate(row, paidOn);
    return row;
}

} // namespace

RowValues guaranteeSlip(const QSqlRecord &advertisingRecord, const QDate &paidOn)
{
    RowValues row = slipOfRecord(advertisingRecord, paidOn);
    // The total is taken as stored, not added up. With RPANG1 500000, RPANG2 100000 and RPANG4
    // 600000 the slip has 500000 in PAJAK, RPSKP and RPSSKP, 100000 in BUSKP and 600000 in RPSET.
    const QVariant removal = col(advertisingRecord, "RPANG1");
    row.append({QStringLiteral("PAJAK"), removal});
    row.append({QStringLiteral("RPSKP"), removal});
    row.append({QStringLiteral("RPSSKP"), removal});
    row.append({QStringLiteral("BUSKP"), col(advertisingRecord, "RPANG2")});
    row.append({QStringLiteral("RPSET"), col(advertisingRecord, "RPANG4")});
    return row;
}

RowValues rentalSlip(const QSqlRecord &rentalRecord, const QDate &paidOn)
{
    RowValues row = slipOfRecord(rentalRecord, paidOn);
    const QVariant rent = col(rentalRecord, "RPASET");
    row.append({QStringLiteral("PAJAK"), rent});
    row.append({QStringLiteral("RPSET"), rent});
    row.append({QStringLiteral("RPSKP"), rent});
    row.append({QStringLiteral("BUSKP"), 0});
    return row;
}

RowValues guaranteeLedgerRow(const QSqlRecord &slip, const QVariant &bkec, const QVariant &bkel)
{
    RowValues row;
    copy(row, slip,
         {"NOPOK", "PR",     "GOL",    "THP",   "BLP",    "HRP",   "KEP",   "PEND", "PAD",  "PJK",   "AYT",
          "JEN",   "URS",    "PEM",    "ORG",   "PRG",    "KGT",   "DIN",   "BID",  "SUB",  "AYSU",  "KDTAG",
          "KDSET", "KDBANK", "TPSET",  "THSET", "BLSET",  "HRSET", "NOSSP", "KDKB", "KDRE", "TGCGT", "TGCAIR",
          "NAIK",  "ADM",    "RPSSTP", "RPSKB", "RPSRET", "UK1",   "UK2",   "UK3",  "DUP",  "RPSET"});
    // The SSP date of the ledger is the slip's deposit date, not the slip's own SSP date; the
    // number NOSSP is still copied from the slip.
    row.append({QStringLiteral("THESSP"), col(slip, "THSET")});
    row.append({QStringLiteral("BLESSP"), col(slip, "BLSET")});
    row.append({QStringLiteral("HRESSP"), col(slip, "HRSET")});
    // District and sub-district come from the caller, which is why KEC and KEL are missing from
    // the copied columns.
    row.append({QStringLiteral("KEC"), bkec});
    row.append({QStringLiteral("KEL"), bkel});
    row.append({QStringLiteral("NMSU"), QStringLiteral("JABONG")});
    // The split into tax and interest is dropped: a slip with PAJAK 500000, BUSKP 100000 and RPSET
    // 600000 keeps 600000 in RPSET and has 0 in the other two.
    fill(row,
         {"HRSU",  "BLSU",  "THSU",  "HRBSU", "BLBSU", "THBSU", "KDMED", "KDREF", "HRSTP", "BLSTP", "THSTP", "BAKB",
          "PAJAK", "RPRET", "RPSKP", "RPSTP", "RPKB",  "BUSTP", "BUKB",  "BURET", "DDSKP", "DDSTP", "DDKB",  "DDRET"},
         0);
    return row;
}

ValidationStamp validationStamp(const QString &operatorName, const QDateTime &serverTime)
{
    // Stamp and day come from the same server time, so the workstation's clock plays no part; 5
    // March 2024 gives "240305".
    return {QStringLiteral("Y"), bankStamp(operatorName, serverTime),
            serverTime.date().toString(QStringLiteral("yyMMdd"))};
}
