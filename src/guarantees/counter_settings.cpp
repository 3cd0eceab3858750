/*
 * Describes the guarantee counter and the rental counter as data, so that one window class can
 * serve both. Each description names the texts, the columns and the functions the window calls to
 * find a record, look for its slip, write a new one and print. The print step puts its rows into
 * the report dataset shared by the main reports, so it has to run right before the report is
 * printed.
 */
#include "guarantees/counter_settings.h"

#include "db/dataset.h"
#include "guarantees/guarantee_records.h"
#include "guarantees/print_columns.h"
#include "guarantees/rental_counter.h"
#include "shell/main_reports.h"
#include "ui/office_texts.h"

namespace {

// The report rows of a validation print: the one record, with its taxpayer.
void openValidationRows(const QString &sql, const QSqlRecord &record)
{
    // The dataset may still hold the rows of an earlier report, so it is closed before it gets a
    // new statement.
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    rows.setSql(sql);
    rows.setParam(QStringLiteral("id"), record.value(QStringLiteral("id")));
    rows.open();
}

} // namespace

const CounterSettings &guaranteeCounterSettings()
{
    // Built on the first call and kept until the program ends, so a window may hold a reference to
    // it. RPANG4 serves twice: it is the total shown for a new slip and the column that must be
    // above 0.
    static const CounterSettings s{
        .windowName = QStringLiteral("FormEntryvalidasiJabong"),
        .caption = QStringLiteral("Form Validasi Jabong"),
        .groupTitle = QStringLiteral("Validasi Jabong"),
        .table = RecordTable::Advertising,
        .amounts = {{"cxDBTextEdit1", QStringLiteral("Jabong"), "RPANG1", "PAJAK"},
                    {"cxDBTextEdit3", QStringLiteral("Pemut. Listrik"), "RPANG2", "BUSKP"},
                    {"cxDBTextEdit4", QStringLiteral("Jumlah Setor"), "RPANG4", "RPSET"}},
        .totalColumn = "RPANG4",
        .numberCaption = QStringLiteral("Nomor Jabong"),
        .numberRequired = true,
        .alreadyTaken = office_texts::guaranteeAlreadyEntered(),
        .nothingToPay = QStringLiteral("Jaminan Bongkar Belum Diinputkan...!!!"),
        .validationTemplate = QStringLiteral("validasijabong"),
        .findRecord = findAdvertisingRecord,
        .slipOf = guaranteeSlipOf,
        .take = takeGuaranteeAtCounter,
        // the record's payment number, else its guarantee number
        .proposedNumber =
            [](const QSqlRecord &record) {
                const QString paymentNumber = record.value(QStringLiteral("NOSSP")).toString().trimmed();
                const QVariant guaranteeNumber = record.value(QStringLiteral("NOJABONG"));
                // A blank NOSSP with NOJABONG 17 proposes "17". With NOJABONG null or 0 nothing is
                // proposed, and as this counter requires a number, the operator has to type one.
                return !paymentNumber.isEmpty()           ? paymentNumber
                       : guaranteeNumber.toLongLong() > 0 ? guaranteeNumber.toString()
                                                          : QString();
            },
        .prepareValidation =
            [](const QSqlRecord &record) {
                // The extra columns are joined directly to "t.*", so their text has to bring its
                // own leading comma.
                openValidationRows(
                    QStringLiteral("SELECT t.*%1 FROM sptre t WHERE t.id = :id").arg(print_columns::period()), record);
            },
    };
    return s;
}

const CounterSettings &rentalCounterSettings()
{
    // Both amounts of a new slip come from RPASET, while a written slip keeps them apart in RPSKP
    // and RPSET. The number may stay empty here, but numberUsed is set, so a number already in use
    // has to be confirmed.
    static const CounterSettings s{
        .windowName = QStringLiteral("FormEntryvalidasiSewaaset"),
        .caption = QStringLiteral("Form Entry Validasi Sewa Aset"),
        .groupTitle = QStringLiteral("Setoran Pajak Lain-lain"),
        .table = RecordTable::Rental,
        .amounts = {{"cxDBTextEdit1", QStringLiteral("Rp. Sewa Aset"), "RPASET", "RPSKP"},
                    {"cxDBTextEdit4", QStringLiteral("Jumlah Setor"), "RPASET", "RPSET"}},
        .totalColumn = "RPASET",
        .numberCaption = QStringLiteral("Nomor SSPD"),
        .numberRequired = false,
        .alreadyTaken = QStringLiteral("Sewa Aset sudah pernah di validasi...!!!"),
        .nothingToPay = QStringLiteral("Biaya Sewa Aset Belum Dihitung...!!!"),
        .validationTemplate = QStringLiteral("validasisewaaset"),
        .findRecord = findRentalByKey,
        .slipOf = rentalSlipOf,
        .take = takeRentAtCounter,
        .proposedNumber =
            [](const QSqlRecord &record) { return record.value(QStringLiteral("NOSSP")).toString().trimmed(); },
        .numberUsed = rentalSlipNumberUsed,
        .prepareValidation =
            [](const QSqlRecord &record) {
                // The LEFT JOIN keeps the rental even if its taxpayer is not in wpr; the print
                // then lacks only the name and address.
                openValidationRows(QStringLiteral("SELECT t.*, wpr.BNAMA, wpr.BAL%1 FROM sptaset t LEFT JOIN wpr ON "
                                                  "wpr.NOPOK = t.NOPOK WHERE t.id = :id")
                                       .arg(print_columns::rental()),
                                   record);
            },
    };
    return s;
}
