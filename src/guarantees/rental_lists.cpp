/*
 * Supplies the settings for two windows that pick rentals for printing: one selects letters, the
 * other lists rentals with their taxpayers and prints the list. Both draw their search fields from
 * the same helper, and the list adds the rent date. The fields name their columns through the
 * aliases t and wpr, so a query that uses them has to define both. When the list is printed, the
 * criteria entered also go through rentDateHeader to fill the report's header.
 */
#include "guarantees/rental_lists.h"

#include "common/header_dates.h"
#include "guarantees/print_columns.h"
#include "guarantees/print_grid.h"
#include "ui/office_texts.h"

#include <QWidget>

namespace {

const QString kTemplate = QStringLiteral("daftar sewaaset");

using Kind = CriteriaField::Kind;

// The period (a ticked month brings the year, a ticked day the month and
// the year), the taxpayer and, for the list, the rent date by the same rule.
QList<CriteriaField> rentalCriteria(bool withRentDate)
{
    // Parts and columns run in the order year, month, day and belong together by position:
    // CheckBox3 goes with t.THP, CheckBox2 with t.BLP and CheckBox1 with t.HRP. The numbers in the
    // box names do not follow that order, so move an entry in both lists or in neither.
    QList<CriteriaField> fields{
        {.kind = Kind::Period,
         .name = "DateTimePicker2",
         .caption = withRentDate ? QStringLiteral("Tahun Pajak") : QStringLiteral("Tanggal Pajak"),
         .column = {},
         .parts = {QStringLiteral("CheckBox3"), QStringLiteral("CheckBox2"), QStringLiteral("CheckBox1")},
         .columns = {QStringLiteral("t.THP"), QStringLiteral("t.BLP"), QStringLiteral("t.HRP")},
         .partsTicked = {QStringLiteral("CheckBox3")}}, // the period year counts from the start
        {Kind::Number, "edtnopok", QStringLiteral("Nomor Pokok"), QStringLiteral("wpr.NOPOK")},
    };
    // The same year, month, day order as above, here with CheckBox5, CheckBox4 and CheckBox6.
    // rentDateHeader looks this field up by its name and reads the parts by position, so a change
    // to either must be made there as well.
    if (withRentDate)
        fields.append(
            {.kind = Kind::Period,
             .name = "DateTimePicker5",
             .caption = QStringLiteral("Tanggal Entri\nSewa Aset"),
             .column = {},
             .parts = {QStringLiteral("CheckBox5"), QStringLiteral("CheckBox4"), QStringLiteral("CheckBox6")},
             .columns = {QStringLiteral("t.THASET"), QStringLiteral("t.BLASET"), QStringLiteral("t.HRASET")}});
    return fields;
}

// The rent date's ticked parts, for the list's header: the day and month as
// plain numbers, the year with four digits, empty when not ticked; and
// tanggalsewa, the rent date chosen as the office writes it.
QList<ReportJob::Field> rentDateHeader(const Criteria &search, const QWidget *)
{
    // The list holds year, month and day at 0, 1 and 2, with null for a part not ticked. With
    // March 2024 and no day, tahun is "2024", bulan "3" and tanggal blank. If the field has no
    // value the list is empty, and value(i) then gives null for each part.
    const QVariantList parts = search.value("DateTimePicker5").toList();
    const auto part = [&parts](int i) { return parts.value(i).isNull() ? QString() : parts.value(i).toString(); };
    // toInt would turn a null part into 0, which looks like a real number; nullopt keeps "not
    // ticked" apart from it.
    const auto number = [&parts](int i) {
        return parts.value(i).isNull() ? std::nullopt : std::optional<int>(parts.value(i).toInt());
    };
    // The report gets the day first, but header_dates::period takes year, month, day, which is why
    // the indexes run in opposite directions.
    return {{QStringLiteral("nomorsurat"), QString()},
            {QStringLiteral("tanggal"), part(2)},
            {QStringLiteral("bulan"), part(1)},
            {QStringLiteral("tahun"), part(0)},
            {QStringLiteral("tanggalsewa"), header_dates::period(number(0), number(1), number(2))}};
}

} // namespace

ListPrintSettings rentalLetterSelection()
{
    // Without the rent date the selection goes by period and taxpayer alone, and the period is
    // captioned "Tanggal Pajak" instead of "Tahun Pajak".
    return printSelectionSettings(
        {.objectName = "FormcetakSewaAset",
         .title = QStringLiteral("Form Cetak Sewa Aset"),
         .group = QStringLiteral("Cetak Surat Sewa Aset"),
         .criteria = rentalCriteria(false),
         .marker = kRentalMarker,
         .buttons = {{"cxButton2", QStringLiteral("&Cetak")}, {"cxButton3", QStringLiteral("&Cetak Keringanan")}}});
}

ListPrintSettings rentalListSettings()
{
    // The inner join drops a rental whose NOPOK has no row in wpr. print_columns::period() is
    // appended directly after wpr.BKEL, so any columns it adds must bring their own leading comma.
    // COALESCE lets rentals without a NOPOK or month take part in the keys as 0, and t.id comes
    // last to tell apart rentals that agree in all the others. Both buttons cover all rows with
    // the same template and differ in the output; %1 in the closing message stands for the number
    // of rows.
    return {
        .objectName = "FormcetakSuratSewaAset",
        .title = QStringLiteral("Form Cetak Surat Sewa Aset"),
        .criteria = rentalCriteria(true),
        .query = {.columns = QStringLiteral("t.*, wpr.NOFP, wpr.NOPOKL, wpr.GOLL, wpr.NPWPP, wpr.BNAMA, wpr.BAL, "
                                            "wpr.BRTRW, wpr.BKEC, wpr.BKEL")
                             + print_columns::period(),
                  .from = QStringLiteral("sptaset t JOIN wpr ON wpr.NOPOK = t.NOPOK"),
                  .keys = {QStringLiteral("t.THP"), QStringLiteral("COALESCE(t.NOPOK, 0)"),
                           QStringLiteral("COALESCE(t.BLP, 0)"), QStringLiteral("t.id")},
                  .rowId = QStringLiteral("t.id")},
        .table = QStringLiteral("sptaset"),
        .columns = {{QStringLiteral("NOPOK"), QStringLiteral("No. Pokok")},
                    {QStringLiteral("BNAMA"), QStringLiteral("Nama")},
                    {QStringLiteral("THP"), QStringLiteral("Tahun")},
                    {QStringLiteral("BLP"), QStringLiteral("Bulan")},
                    {QStringLiteral("HRP"), QStringLiteral("Tanggal")},
                    {QStringLiteral("KE"), QStringLiteral("Lokasi")},
                    {QStringLiteral("KTRE2"), QStringLiteral("Isi Reklame")},
                    {QStringLiteral("PANJANG"), QStringLiteral("Panjang")},
                    {QStringLiteral("LEBAR"), QStringLiteral("Lebar")},
                    {QStringLiteral("JUMREK"), QStringLiteral("Jumlah")},
                    {QStringLiteral("RPASET"), QStringLiteral("Biaya Sewa Aset")}},
        .actions = {{.button = "btcetak",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::Preview,
                     .rows = ListAction::Rows::All,
                     .templateName = kTemplate},
                    {.button = "cxButton1",
                     .caption = QStringLiteral("&Cetak Format Kecil"),
                     .output = ReportJob::Output::SmallPrint,
                     .rows = ListAction::Rows::All,
                     .templateName = kTemplate,
                     .done = QStringLiteral("Daftar sewa aset (%1 data) ditulis ke nota.prn")}},
        .notFound = office_texts::searchFoundNothing(),
        .header = rentDateHeader,
    };
}
