/*
 * Describes three print windows for guarantees as plain data: the search criteria, the SQL, the
 * grid columns and the buttons. The list of guarantees reads sptre and the ledger reads setjabong,
 * both joined to wpr, while the letter selection is handed to printSelectionSettings(). For the
 * first two, a header function turns the chosen criteria into fields for the report template. The
 * parts are tied together by text: a header function finds a criterion by its object name, and the
 * criteria name columns by the aliases t and wpr, so a rename has to be made on both sides.
 */
#include "guarantees/guarantee_lists.h"

#include "common/decimal.h"
#include "common/header_dates.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/triple_date_sql.h"
#include "guarantees/print_columns.h"
#include "guarantees/print_grid.h"
#include "guarantees/print_selection.h"
#include "shell/office_settings.h"

namespace {

using Kind = CriteriaField::Kind;

// Turns a null into an empty text, so a header field whose part was not chosen is still present
// and prints as nothing.
QVariant orEmpty(const QVariant &value)
{
    return value.isNull() ? QVariant(QString()) : value;
}

// The entry date's parts chosen as the office writes them: a date, a month
// and year, a year; parts chosen without their year in words.
QString entryDateText(const QVariantList &entry)
{
    // The list holds year, month and day in that order, with null for a part not chosen. value()
    // also gives null beyond the end, so an empty list counts as nothing chosen.
    const auto part = [&entry](int i) {
        return entry.value(i).isNull() ? std::nullopt : std::optional<int>(entry.value(i).toInt());
    };
    // The year decides the form: with it the three parts go to period() together, and month or day
    // may still be missing.
    if (part(0))
        return header_dates::period(part(0), part(1), part(2));
    // Without a year the day comes before the month, each only if chosen. Day 5 alone gives
    // "tanggal 5", and no part at all gives an empty text.
    QStringList words;
    if (part(2))
        words << QStringLiteral("tanggal %1").arg(*part(2));
    if (part(1))
        words << header_dates::monthName(*part(1));
    return words.join(QLatin1Char(' '));
}

// The entry date's day, month and four-digit year, each when its box is
// ticked, and tanggalentry, the date they make.
QList<ReportJob::Field> listHeader(const Criteria &search, const QWidget *)
{
    // The name must be that of the entry date in advertisingCriteria(), whose parts run from year
    // to day; the fields below pick them in the opposite order.
    const QVariantList entry = search.value("DateTimePicker5").toList();
    return {{QStringLiteral("nomorsurat"), QString()},
            {QStringLiteral("tanggal"), orEmpty(entry.value(2))},
            {QStringLiteral("bulan"), orEmpty(entry.value(1))},
            {QStringLiteral("tahun"), orEmpty(entry.value(0))},
            {QStringLiteral("tanggalentry"), entryDateText(entry)}};
}

// The year's receipts before the month, in it and up to it.
QList<ReportJob::Field> ledgerHeader(const Criteria &search, const QWidget *)
{
    const int year = search.value("dtTahun").toInt();
    const int month = search.value("dtBulan").toInt();
    // The totals need a query of their own, because the rows selected for the ledger are those of
    // the chosen month and cannot give the sum of the months before it.
    Dataset totals(QStringLiteral("jabongtotals"), kConnRecord);
    // One pass over the year gives all three sums. For month 3, with receipts of 100 in month 1,
    // 50 in month 2, 30 in month 3 and 20 in month 4, bulanini is 30, sd_bulanlalu 150 and
    // sd_bulanini 180; month 4 counts in none of them.
    totals.setSql(QStringLiteral("SELECT SUM(CASE WHEN BLSET = :bulan THEN RPSET ELSE 0 END) AS bulanini, "
                                 "SUM(CASE WHEN BLSET < :bulan THEN RPSET ELSE 0 END) AS sd_bulanlalu, "
                                 "SUM(CASE WHEN BLSET <= :bulan THEN RPSET ELSE 0 END) AS sd_bulanini "
                                 "FROM setjabong WHERE PEND <> 0 AND THSET = :tahun"));
    totals.setParam(QStringLiteral("bulan"), month);
    // THSET is compared with the last two digits of the year, so 2024 is looked up as 24. The
    // heading below still gets the full year.
    totals.setParam(QStringLiteral("tahun"), year % 100);
    totals.open();
    // A sum over no rows is null in SQL. It is replaced by the default Decimal, so a year without
    // receipts still gives the template a number.
    auto sum = [&totals](const char *field) {
        return Decimal::fromVariant(totals.value(0, QLatin1String(field))).value_or(Decimal()).toVariant();
    };
    // judul heads the template this ledger shares with the book per account
    const QList<ReportJob::Field> header{{QStringLiteral("judul"), QStringLiteral("JAMINAN BONGKAR REKLAME")},
                                         {QStringLiteral("bulanini"), sum("bulanini")},
                                         {QStringLiteral("bulanstr"), header_dates::monthYear(month, year)},
                                         {QStringLiteral("sd_bulanlalu"), sum("sd_bulanlalu")},
                                         {QStringLiteral("sd_bulanini"), sum("sd_bulanini")}};
    // The sums were copied into the header above; reading them has to come before this close.
    totals.close();
    return header;
}

// A null sorts as 0, so its place does not depend on how the database orders nulls. The id at the
// end separates rows that agree in all the other keys, which keeps the order the same from one run
// to the next.
const QStringList kRecordOrder = {QStringLiteral("COALESCE(t.NOPOK, 0)"), QStringLiteral("COALESCE(t.THP, 0)"),
                                  QStringLiteral("COALESCE(t.BLP, 0)"),   QStringLiteral("COALESCE(t.HRP, 0)"),
                                  QStringLiteral("COALESCE(t.KE, 0)"),    QStringLiteral("t.id")};

} // namespace

// The criteria shared by the guarantee list and the letter selection; withKind adds the choice of
// billboard kind and lengthens the caption of the entry date. The columns are written with the
// aliases t and wpr, so a query that uses these criteria must join its tables under those names.
QList<CriteriaField> advertisingCriteria(bool withKind)
{
    // In the period, parts and columns are paired by position, from year to day: CheckBox3 goes
    // with THP, CheckBox2 with BLP and CheckBox1 with HRP. The numbers of the boxes run the other
    // way, so sorting them would tie each tick to the wrong column.
    QList<CriteriaField> fields{
        {.kind = Kind::Period,
         .name = "DateTimePicker2",
         .caption = QStringLiteral("Tanggal Pajak"),
         .column = {},
         .parts = {QStringLiteral("CheckBox3"), QStringLiteral("CheckBox2"), QStringLiteral("CheckBox1")},
         .columns = {QStringLiteral("t.THP"), QStringLiteral("t.BLP"), QStringLiteral("t.HRP")}},
        {Kind::Number, "edtnopok", QStringLiteral("Nomor Pokok"), QStringLiteral("wpr.NOPOK")},
        {Kind::Number, "edtlokasi", QStringLiteral("Lokasi"), QStringLiteral("t.KE")},
    };
    if (withKind) {
        const QStringList kinds{QStringLiteral("I"), QStringLiteral("T"), QStringLiteral("M"),
                                QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("U"),
                                QStringLiteral("R"), QStringLiteral("F"), QStringLiteral("P")};
        // The leading null pairs with the empty text put in front of the choices, so both lists
        // have the same length and position 1 is "I" in each. A kind added to kinds enters both
        // lists.
        QList<QVariant> values{QVariant()};
        for (const QString &k : kinds)
            values << k;
        fields.append({.kind = Kind::Method,
                       .name = "ComboBox1",
                       .caption = QStringLiteral("Jenis Reklame"),
                       .column = QStringLiteral("t.KDRE"),
                       .choices = QStringList{QString()} + kinds,
                       .values = values});
    }
    // Year, month, day is the order that listHeader() and entryDateText() rely on when they read
    // this criterion by position.
    fields.append({.kind = Kind::DateParts,
                   .name = "DateTimePicker5",
                   .caption = withKind ? QStringLiteral("Tanggal Entry\nJabong") : QStringLiteral("Tanggal Entry"),
                   .column = {},
                   .parts = {QStringLiteral("CheckBox6"), QStringLiteral("CheckBox5"), QStringLiteral("CheckBox4")},
                   .columns = {QStringLiteral("t.THANG1"), QStringLiteral("t.BLANG1"), QStringLiteral("t.HRANG1")}});
    return fields;
}

// Lists the records that carry a guarantee number; a null NOJABONG counts as 0 and is left out,
// and the inner join drops records without a wpr row. The excluded number is bound as a parameter
// and read when this function is called, not when the list is printed. The period columns are
// appended after arg() has run, directly behind TGLJABONG, so they must begin with their own
// comma.
ListPrintSettings guaranteeListSettings()
{
    // Both buttons print all rows with this one template; they differ in the output, as the second
    // asks for SmallPrint.
    const QString templateName = QStringLiteral("daftar jabong");
    return {
        .objectName = "FormcetakDaftarJabong",
        .title = QStringLiteral("Form Cetak Daftar Jabong Reklame"),
        .criteria = advertisingCriteria(true),
        .query = {.columns = QStringLiteral("t.id, wpr.PR, wpr.NOPOK, wpr.GOL, wpr.NOFP, wpr.NOPOKL, wpr.GOLL, "
                                            "wpr.NPWPP, wpr.BNAMA, wpr.BAL, wpr.BRTRW, wpr.BKEC, wpr.BKEL, t.*, "
                                            "%1 AS TGLJABONG")
                                 .arg(triple_date_sql::text(QStringLiteral("t.THANG1"), QStringLiteral("t.BLANG1"),
                                                            QStringLiteral("t.HRANG1")))
                             + print_columns::period(),
                  .from = QStringLiteral("sptre t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK"),
                  // the office's own number is no billboard owner
                  .where = QStringLiteral("wpr.NOPOK <> :excluded AND COALESCE(t.NOJABONG, 0) > 0"),
                  .params = {{QStringLiteral("excluded"), office_settings::excludedTaxpayer()}},
                  .keys = kRecordOrder,
                  .rowId = QStringLiteral("t.id")},
        .table = QStringLiteral("sptre"),
        .columns = {{QStringLiteral("NOPOK"), QStringLiteral("Nomor Pokok")},
                    {QStringLiteral("BNAMA"), QStringLiteral("Nama")},
                    {QStringLiteral("THP"), QStringLiteral("Tahun")},
                    {QStringLiteral("BLP"), QStringLiteral("Bulan")},
                    {QStringLiteral("HRP"), QStringLiteral("Hari")},
                    {QStringLiteral("KE"), QStringLiteral("Lokasi")},
                    {QStringLiteral("KDRE"), QStringLiteral("Jenis")},
                    {QStringLiteral("NOJABONG"), QStringLiteral("Nomor Jabong")},
                    {QStringLiteral("RPANG1"), QStringLiteral("Biaya Pembongkaran")},
                    {QStringLiteral("RPANG2"), QStringLiteral("Pemutusan Listrik")},
                    {QStringLiteral("RPANG4"), QStringLiteral("Jumlah Jabong")},
                    {QStringLiteral("HRANG1"), QStringLiteral("Tgl Entry")},
                    {QStringLiteral("BLANG1"), QStringLiteral("Bln Entry")},
                    {QStringLiteral("THANG1"), QStringLiteral("Thn Entry")}},
        .actions = {{.button = "cxButton3",
                     .caption = QStringLiteral("&Cetak"),
                     .rows = ListAction::Rows::All,
                     .templateName = templateName},
                    {.button = "cxButton1",
                     .caption = QStringLiteral("&Cetak Format Kecil"),
                     .output = ReportJob::Output::SmallPrint,
                     .rows = ListAction::Rows::All,
                     .templateName = templateName}},
        .header = listHeader,
    };
}

// Lists the guarantee payments of one month in order of their payment date, with PEND and the id
// settling equal days. The condition on PEND has to stay the same as in ledgerHeader(), or the
// printed totals would no longer agree with the rows. That function also reads dtTahun and dtBulan
// by name. NMREK is a constant text in every row, and TGLSETOR joins the three parts of the
// payment date.
ListPrintSettings guaranteeLedgerSettings()
{
    return {
        .objectName = "FormcetakBukupembantuJabong",
        .title = QStringLiteral("Form Cetak Buku pembantu Per Rinci Obyek Pajak Jabong"),
        .criteria = {{Kind::Year, "dtTahun", QStringLiteral("Tahun"), QStringLiteral("t.THSET")},
                     {Kind::Month, "dtBulan", QStringLiteral("Bulan"), QStringLiteral("t.BLSET")}},
        .query = {.columns = QStringLiteral("t.THSET, t.BLSET, t.HRSET, t.THP, t.BLP, t.HRP, t.NOSSP, t.PEND, t.PAD, "
                                            "t.PJK, t.AYT, t.JEN, t.SUB, wpr.BNAMA, wpr.BAL, wpr.GOL, wpr.NOPOK, "
                                            "wpr.BKEC, wpr.BKEL, t.RPSET, t.NMSU, 'Jabong' AS NMREK, "
                                            "%1 AS TGLSETOR, t.*")
                                 .arg(triple_date_sql::text(QStringLiteral("t.THSET"), QStringLiteral("t.BLSET"),
                                                            QStringLiteral("t.HRSET"))),
                  .from = QStringLiteral("setjabong t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK"),
                  // the rows of the payment month only, as its totals count them
                  .where = QStringLiteral("t.PEND <> 0"),
                  .keys = {QStringLiteral("COALESCE(t.THSET, 0)"), QStringLiteral("COALESCE(t.BLSET, 0)"),
                           QStringLiteral("COALESCE(t.HRSET, 0)"), QStringLiteral("COALESCE(t.PEND, 0)"),
                           QStringLiteral("t.id")},
                  .rowId = QStringLiteral("t.id")},
        .table = QStringLiteral("jator"),
        .columns = {{QStringLiteral("HRSET"), QStringLiteral("Tgl Setor")},
                    {QStringLiteral("NOPOK"), QStringLiteral("Nomor Pokok")},
                    {QStringLiteral("BNAMA"), QStringLiteral("Nama")},
                    {QStringLiteral("NOSSP"), QStringLiteral("Nomor Jabong")},
                    {QStringLiteral("THP"), QStringLiteral("Tahun")},
                    {QStringLiteral("BLP"), QStringLiteral("Bulan")},
                    {QStringLiteral("RPSET"), QStringLiteral("Jumlah Setor")},
                    {QStringLiteral("NMSU"), QStringLiteral("Jenis")}},
        .actions = {{.button = "cxButton3",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::PrintGrid,
                     .rows = ListAction::Rows::All,
                     .templateName = QStringLiteral("buku pembantu per rincian obyek penerimaan")}},
        .header = ledgerHeader,
    };
}

// Uses the shared criteria without the billboard kind, and so with the short caption for the entry
// date. Unlike the two lists above it gives no SQL itself: kGuaranteeMarker is what it passes to
// printSelectionSettings() to say which letters are meant, and the query used there has to know
// the aliases t and wpr.
ListPrintSettings guaranteeLetterSelection()
{
    return printSelectionSettings({.objectName = "FormcetakJabong",
                                   .title = QStringLiteral("Form  Cetak Jabong Reklame"),
                                   .group = QStringLiteral("Cetak Surat Peringatan Reklame"),
                                   .criteria = advertisingCriteria(false),
                                   .marker = kGuaranteeMarker,
                                   .buttons = {{"cxButton2", QStringLiteral("&Cetak")}}});
}
