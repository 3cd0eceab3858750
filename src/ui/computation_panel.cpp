/*
 * Builds the group box of turnover, tax and total fields and ties its editors to a record. `build`
 * creates the widgets and hands them out as plain pointers in a struct returned by value, so a
 * copy refers to the same widgets. `bind` comes afterwards, since the pointers are null until
 * `build` has set them, and it passes the links it makes to the caller's lists.
 */
#include "ui/computation_panel.h"

#include "common/decimal.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/number_box.h"
#include "ui/window_build.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

ComputationPanel ComputationPanel::build(Captions captions)
{
    ComputationPanel p;
    p.dailyTurnover = moneyBox("edbomsetharian");
    p.days = named(new NumberBox(NumberBox::Kind::Whole), "ejumlahhari");
    p.monthlyTurnover = moneyBox("edbomsetbulanan");
    p.reduction = named(new NumberBox(NumberBox::Kind::Whole), "edbkeringanan");
    p.turnoverFrom = named(new DateBox, "cxDatetglomzawal");
    p.turnoverTo = named(new DateBox, "cxDatetglomzberakhir");
    p.books = marks("cxDBComboBox3", {QStringLiteral("B")});
    p.cash = marks("cxDBComboBox4", {QStringLiteral("K"), QStringLiteral("R")});
    p.note = marks("cxDBComboBox5", {QStringLiteral("N")});
    p.tax = moneyBox("cxDBCurrencyEdit1");
    p.interest = moneyBox("edbbungaspt");
    p.total = shownMoneyBox("cxedtpajak");

    // The two caption sets differ in the wording of four rows; the row order and the widgets are
    // the same in both.
    const bool r = captions == Captions::Return;
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Omset Harian"), p.dailyTurnover);
    form->addRow(r ? QStringLiteral("Jumlah Hari") : QStringLiteral("Jumlah hari"), p.days);
    form->addRow(QStringLiteral("Omset Bulanan"), p.monthlyTurnover);
    form->addRow(QStringLiteral("Keringanan (%)"), p.reduction);
    form->addRow(r ? QStringLiteral("Tanggal Awal Omset") : QStringLiteral("Tanggal Awal"), p.turnoverFrom);
    form->addRow(r ? QStringLiteral("Tanggal Akhir Omset") : QStringLiteral("Tanggal Berakhir"), p.turnoverTo);
    form->addRow(QStringLiteral("Pajak"), p.tax);
    form->addRow(QStringLiteral("Bunga"), p.interest);
    form->addRow(QStringLiteral("Jumlah Bayar"), p.total);
    form->addRow(r ? QStringLiteral("Buku") : QStringLiteral("Pembukuan"), p.books);
    form->addRow(QStringLiteral("Kas"), p.cash);
    form->addRow(QStringLiteral("Nota"), p.note);
    // Inside this member function a plain `group` would name the data member, so `::` is needed to
    // reach the free function.
    p.group = ::group("cxGroupBox1", QStringLiteral("Data Perhitungan "), form);
    return p;
}

void ComputationPanel::bind(Dataset *record, QLineEdit *noSpt, QList<FieldLink *> &links,
                            QList<NumberBox *> &numbers) const
{
    const QList<QPair<QWidget *, const char *>> texts{{noSpt, "NOSPT"}, {books, "BUKU"}, {cash, "KAS"}, {note, "NOTA"}};
    for (const auto &[editor, field] : texts)
        links << new FieldLink(editor, record, QString::fromLatin1(field));
    // Number boxes take their column themselves and need no FieldLink. The two turnover dates get
    // no column in this method.
    const QList<QPair<NumberBox *, const char *>> boxes{
        {dailyTurnover, "RPOMT"}, {days, "JUMHR"}, {monthlyTurnover, "RPOMZ"},
        {reduction, "PCRING"},    {tax, "PAJAK"},  {interest, "BUSPT"}};
    for (const auto &[box, field] : boxes) {
        box->bind(record, QString::fromLatin1(field));
        numbers << box;
    }
    // The total has no column, so it starts from a default Decimal and not from the record.
    total->setValue(Decimal());
}
