#include "guarantees/rental_lists.h"

#include <QWidget>

namespace {

const QString kNotFound = QStringLiteral("Hasil Pencarian Tidak Ditemukan");
const QString kTemplate = QStringLiteral("daftar sewaaset");

// The rent date's ticked parts, for the list's header: the day and month as
// plain numbers, the year with four digits, empty when not ticked.
QList<ReportJob::Field> rentDateHeader(const Criteria &search, const QWidget *)
{
    const QVariantList parts = search.value("tanggalsewa").toList();
    const auto part = [&parts](int i) { return parts.value(i).isNull() ? QString() : parts.value(i).toString(); };
    return {{QStringLiteral("nomorsurat"), QString()},
            {QStringLiteral("tanggal"), part(2)},
            {QStringLiteral("bulan"), part(1)},
            {QStringLiteral("tahun"), part(0)}};
}

} // namespace

ListPrintSettings rentalListSettings()
{
    using Kind = CriteriaField::Kind;
    return {
        .objectName = "FormcetakSuratSewaAset",
        .title = QStringLiteral("Form Cetak Surat Sewa Aset"),
        .criteria =
            {{.kind = Kind::TickedDate,
              .name = "tahunpajak",
              .caption = QStringLiteral("Tahun Pajak"),
              .column = {},
              .boxes = {"CheckBox3", "DateTimePicker2", "CheckBox2", "DateTimePicker1", "CheckBox1", "DateTimePicker3"},
              .columns = {QStringLiteral("s.THP"), QStringLiteral("s.BLP"), QStringLiteral("s.HRP")},
              .startsTicked = true},
             {.kind = Kind::Taxpayers,
              .name = "edtnopok",
              .caption = QStringLiteral("Nomor Pokok"),
              .column = QStringLiteral("w.NOPOK")},
             {.kind = Kind::TickedDate,
              .name = "tanggalsewa",
              .caption = QStringLiteral("Tanggal Entri Sewa Aset"),
              .column = {},
              .boxes = {"CheckBox5", "DateTimePicker5", "CheckBox4", "DateTimePicker4", "CheckBox6", "DateTimePicker6"},
              .columns = {QStringLiteral("s.THASET"), QStringLiteral("s.BLASET"), QStringLiteral("s.HRASET")}}},
        .query = {.columns = QStringLiteral("s.*, w.NOFP, w.NOPOKL, w.GOLL, w.NPWPP, w.BNAMA, w.BAL, w.BRTRW, "
                                            "w.BKEC, w.BKEL"),
                  .from = QStringLiteral("sptaset s JOIN wpr w ON w.NOPOK = s.NOPOK"),
                  .keys = {QStringLiteral("s.THP"), QStringLiteral("COALESCE(s.NOPOK, 0)"),
                           QStringLiteral("COALESCE(s.BLP, 0)"), QStringLiteral("s.id")},
                  .rowId = QStringLiteral("s.id")},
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
        .notFound = kNotFound,
        .header = rentDateHeader,
    };
}
