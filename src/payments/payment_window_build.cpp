/*
 * Creates the widgets of the payment window, arranges them and returns the pointers to them in one
 * struct. The search part and the payment part take that struct by reference, fill in their own
 * fields and return a finished group box; the builder at the end then puts both boxes into the
 * entry frame. A control has to be created before it is placed, because the layout rows copy the
 * pointer as it stands at that moment. No signals are connected and no record is read here, so
 * what the controls do is up to the caller.
 */
#include "payments/payment_window_build.h"

#include "payments/payment_window_settings.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/number_box.h"
#include "ui/period_year_box.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// A box of digits only that hands the focus on once it is full.
QLineEdit *digits(const char *name, int length, int width)
{
    auto *box = named(new QLineEdit, name);
    limitTyping(box, length); // a longer paste the pattern refuses whole
    // With a length of 2 the pattern is \d{0,2}: empty, "7" and "12" pass, "1a" and "123" do not.
    // Only the kind and number of characters are checked, so "99" passes as well and a month or
    // day still needs its own range check. The box is the validator's parent and deletes it.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(length)), box));
    box->setFixedWidth(width);
    return box;
}

// Right-aligned so that the digits of amounts standing under one another line up. The width is a
// minimum, not fixed as in digits(), so a layout may stretch the box.
NumberBox *amount(const char *name)
{
    NumberBox *box = shownMoneyBox(name);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(150);
    return box;
}

DateBox *dateBox(const char *name)
{
    auto *box = named(new DateBox, name);
    box->setMinimumWidth(120);
    return box;
}

// A label for a value read from a record. It starts empty, and its text can be marked with the
// mouse so that the operator can copy a number or an address out of the window.
QLabel *value(const char *name)
{
    auto *label = named(new QLabel, name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// One of the three figure groups of the record: a date, a number and amounts.
QGroupBox *figures(const char *name, const QString &title, const QList<QPair<QString, QWidget *>> &rows)
{
    auto *form = new QFormLayout;
    // The order of the list is the order of the rows on the screen. The pointers must already be
    // set when the list is written down.
    for (const auto &[caption, widget] : rows)
        form->addRow(caption, widget);
    return group(name, title, form);
}

// Fills the search fields of c and returns the group that holds them, three grid rows with the
// caption in column 0 and the controls in column 1.
QGroupBox *searchPart(PaymentWindowControls &c)
{
    c.year = new PeriodYearBox("edtahun");
    c.year->setAccessibleName(QStringLiteral("Tahun"));
    c.month = digits("edbulan", 2, 40);
    c.daily = named(new QCheckBox, "cxhari");
    c.dayCaption = named(new QLabel(QStringLiteral("Tanggal")), "Label15");
    c.day = digits("datehari", 2, 40);
    c.kind = named(new QComboBox, "cxComboBox1");
    c.kind->setPlaceholderText(kNoKindChosen);
    c.kind->addItems(paymentKindItems());
    // Adding items to an empty combo box can select the first of them. Index -1 takes that back,
    // so the placeholder stands until the operator picks a kind and no kind is assumed for him.
    c.kind->setCurrentIndex(-1);
    c.nopok = named(new TaxpayerNumberBox, "enopok");
    c.nopok->setFixedWidth(120);
    c.enter = named(new QPushButton(QStringLiteral("Enter >>")), "btnenter");

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Tahun")), 0, 0);
    // Kept in the struct, unlike the other two captions of this grid, so that it can be changed or
    // hidden together with the month box.
    c.monthCaption = new QLabel(QStringLiteral("Bulan"));
    grid->addLayout(line({c.year, c.monthCaption, c.month, c.daily, c.dayCaption, c.day}), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Jenis Setoran")), 1, 0);
    grid->addLayout(line({c.kind}), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nomor Pokok")), 2, 0);
    grid->addLayout(line({c.nopok, c.enter}), 2, 1);
    return group("grpValidasi", QStringLiteral("Validasi Penyetoran"), grid);
}

// Fills the payment fields of c from top to bottom: the payer, the three figure groups of the
// record side by side, then the entry fields in two columns. The group itself is returned, and the
// caller stores it in c.payment.
QGroupBox *paymentPart(PaymentWindowControls &c)
{
    c.name = value("lblnama");
    c.address = value("lblalamat");
    c.accountCode = value("lblrekening");
    c.accountName = value("lbljenispajak");
    auto *who = new QFormLayout;
    who->addRow(QStringLiteral("Nama"), c.name);
    who->addRow(QStringLiteral("Alamat"), c.address);
    who->addRow(QStringLiteral("Rekening"), c.accountCode);
    who->addRow(QStringLiteral("Jenis Pajak"), c.accountName);

    c.returnDate = dateBox("dtglspt");
    c.returnDue = dateBox("dtglbatas");
    c.returnNumber = value("lblnokohir");
    c.returnInterest = amount("edbungaspt");
    c.returnTax = amount("edketetapan");
    c.letterDate = dateBox("dtglstpd");
    c.letterNumber = value("lblnostpd");
    c.letterInterest = amount("edbungastpd");
    c.letterPenalty = amount("eddendastpd");
    c.letterAmount = amount("edtagihanstpd");
    c.underpaymentDate = dateBox("dtglskpdkb");
    c.underpaymentNumber = value("lblnoskpdkb");
    c.underpaymentInterest = amount("edbungaskpdkb");
    c.underpaymentPenalty = amount("eddendaskpdkb");
    c.underpaymentAmount = amount("edtagihanskpdkb");
    // These dates come with the record and are for display. The deposit, entry and penalty dates
    // are not in the list and stay enabled.
    for (DateBox *box : {c.returnDate, c.returnDue, c.letterDate, c.underpaymentDate})
        box->setEnabled(false);
    auto *record = new QHBoxLayout;
    record->addWidget(figures("grpKetetapan", QStringLiteral("Ketetapan Pajak"),
                              {{QStringLiteral("Tanggal SPT"), c.returnDate},
                               {QStringLiteral("Batas"), c.returnDue},
                               {QStringLiteral("Nomor Kohir"), c.returnNumber},
                               {QStringLiteral("Bunga"), c.returnInterest},
                               {QStringLiteral("Ketetapan"), c.returnTax}}));
    record->addWidget(figures("grpTagihan", QStringLiteral("Tagihan Pajak"),
                              {{QStringLiteral("Tanggal STPD"), c.letterDate},
                               {QStringLiteral("Nomor STPD"), c.letterNumber},
                               {QStringLiteral("Bunga"), c.letterInterest},
                               {QStringLiteral("Denda"), c.letterPenalty},
                               {QStringLiteral("Tagihan Pajak"), c.letterAmount}}));
    record->addWidget(figures("grpKekurangan", QStringLiteral("Tagihan Kekurangan Pajak"),
                              {{QStringLiteral("Tanggal SKPDKB"), c.underpaymentDate},
                               {QStringLiteral("Nomor SKPDKB"), c.underpaymentNumber},
                               {QStringLiteral("Bunga"), c.underpaymentInterest},
                               {QStringLiteral("Denda"), c.underpaymentPenalty},
                               {QStringLiteral("Tagihan SKPDKB"), c.underpaymentAmount}}));

    c.place = named(new QComboBox, "cbtempatsetor");
    // The item text is the bare code, explained by the label beside the box. No index is reset
    // here as it is for the kind, so B, the first item, is selected from the start.
    c.place->addItems({QStringLiteral("B"), QStringLiteral("K")});
    c.depositDate = dateBox("dtglsetor");
    c.interest = amount("edbunga");
    c.penalty = amount("eddenda");
    c.principal = amount("cxDBCurrencyEdit10");
    c.total = amount("edtotal");
    c.nossp = named(new QLineEdit, "ednossp");
    c.nosstp = named(new QLineEdit, "ednosstp");
    c.noskb = named(new QLineEdit, "ednoskb");
    for (QLineEdit *number : {c.nossp, c.nosstp, c.noskb})
        limitTyping(number, 50); // longer: refused at the save
    c.entryDate = dateBox("dtglentry");
    c.printChoice = named(new QComboBox, "cbcetak");
    c.penaltyDate = dateBox("dtglhitungdenda");
    c.alreadyExists = named(new QLabel(QStringLiteral("File Already Exists")), "lblfileexists");
    c.alreadyExists->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));

    auto *amounts = new QFormLayout;
    amounts->addRow(QStringLiteral("Tempat Setor"),
                    line({c.place, new QLabel(QStringLiteral("B=BKP,   K=KAS Daerah"))}));
    amounts->addRow(QStringLiteral("Tanggal Setor"), c.depositDate);
    amounts->addRow(QStringLiteral("Bunga"), c.interest);
    amounts->addRow(QStringLiteral("Denda"), c.penalty);
    amounts->addRow(QStringLiteral("Pajak"), c.principal);
    amounts->addRow(QStringLiteral("Total Setoran"), c.total);
    auto *numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Nomor SSPD"), c.nossp);
    numbers->addRow(QStringLiteral("Nomor SSSPD STP"), c.nosstp);
    numbers->addRow(QStringLiteral("Nomor SSPDKB"), c.noskb);
    numbers->addRow(QStringLiteral("Tanggal Entry SSPD"), c.entryDate);
    numbers->addRow(QStringLiteral("Cetak"),
                    line({c.printChoice, new QLabel(QStringLiteral("S=SSP,   C=Cetak Ulang"))}));
    numbers->addRow(QStringLiteral("Tanggal Hitungan Denda"), c.penaltyDate);
    // The empty caption keeps the warning in the field column, under the inputs.
    numbers->addRow(QString(), c.alreadyExists);
    auto *entry = new QHBoxLayout;
    entry->addLayout(amounts);
    entry->addLayout(numbers);

    auto *column = new QVBoxLayout;
    column->addLayout(who);
    column->addLayout(record);
    column->addLayout(entry);
    return group("grpPenyetoran", QString(), column);
}

} // namespace

// The returned struct holds plain pointers and deletes nothing; the widgets live and die with the
// Qt widget tree, so the pointers must not be used after the window is gone.
PaymentWindowControls buildPaymentWindow(QWidget *window)
{
    PaymentWindowControls c;
    QGroupBox *search = searchPart(c);
    c.payment = paymentPart(c);
    c.table = named(new QLabel, "lblnmtabel");
    // A hidden label can still be found by its object name and still holds its text.
    c.table->hide();
    c.frame = buildEntryFrame(window, {search, c.payment, c.table}, {});
    c.frame.save->setText(QStringLiteral("&Simpan"));
    c.reprint = named(new QPushButton(QStringLiteral("&Cetak SSPD Pajak")), "btcetak");
    // Needs the finished frame, whose button row it extends. Index 1 makes this the second entry
    // of the row.
    c.frame.buttons->insertWidget(1, c.reprint);
    // The location box is still null at this point, so code shared by all payment windows must
    // test it before use.
    return c;
}
