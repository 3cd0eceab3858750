#include "payments/cetaksetoranharian.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "payments/receipt_book.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/window_build.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

QComboBox *kindBox(const char *name)
{
    auto *box = named(new QComboBox, name);
    box->setMinimumContentsLength(30);
    return box;
}

QPushButton *button(const char *name, const QString &caption)
{
    return named(new QPushButton(caption), name);
}

} // namespace

Tcetaksetoranharian::Tcetaksetoranharian(QWidget *parent)
    : QWidget(parent)
    , dayKind_(kindBox("DBLookupComboBox1"))
    , rangeKind_(kindBox("DBLookupComboBox2"))
    , year_(periodPicker("DateTimePicker2", QStringLiteral("yyyy")))
    , month_(periodPicker("DateTimePicker1", QStringLiteral("MMMM")))
    , day_(periodPicker("DateTimePicker3", QStringLiteral("dd")))
    , first_(named(new DateBox, "DateTimePicker4"))
    , last_(named(new DateBox, "DateTimePicker5"))
{
    setObjectName(QStringLiteral("cetaksetoranharian"));
    setWindowTitle(QStringLiteral("Form Cetak Setoran Harian"));
    setAttribute(Qt::WA_DeleteOnClose);
    day_->setDate(QDate(2000, 1, 1)); // a month of 31 days: any day can be picked

    QPushButton *dayPrint = button("cxButton2", QStringLiteral("&Cetak"));
    QPushButton *daySmall = button("cxButton3", QStringLiteral("&Cetak Kecil"));
    QPushButton *rangePrint = button("cxButton1", QStringLiteral("&Cetak"));
    QPushButton *rangeSmall = button("cxButton4", QStringLiteral("&Cetak Kecil"));
    connect(dayPrint, &QPushButton::clicked, this, guarded::slot(this, [this] { printDay(Output::Preview); }));
    connect(daySmall, &QPushButton::clicked, this, guarded::slot(this, [this] { printDay(Output::SmallPrint); }));
    connect(rangePrint, &QPushButton::clicked, this, guarded::slot(this, [this] { printRange(Output::Preview); }));
    connect(rangeSmall, &QPushButton::clicked, this, guarded::slot(this, [this] { printRange(Output::SmallPrint); }));
    for (QComboBox *box : {dayKind_, rangeKind_})
        connect(box, &QComboBox::currentIndexChanged, this, &Tcetaksetoranharian::kindChosen);

    auto *dayForm = new QFormLayout;
    dayForm->addRow(QStringLiteral("Rekening"), dayKind_);
    dayForm->addRow(QStringLiteral("Tahun"), line({year_}));
    dayForm->addRow(QStringLiteral("Bulan"), line({month_, day_}));
    dayForm->addRow(line({dayPrint, daySmall}));
    auto *rangeForm = new QFormLayout;
    rangeForm->addRow(QStringLiteral("Rekening"), rangeKind_);
    rangeForm->addRow(QStringLiteral("Tgl. Awal"), line({first_}));
    rangeForm->addRow(QStringLiteral("Tgl. Akhir"), line({last_}));
    rangeForm->addRow(line({rangePrint, rangeSmall}));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group("GroupBox1", QStringLiteral("Buku kas Umum"), dayForm));
    layout->addWidget(group("GroupBox2", QStringLiteral("Buku kas Umum"), rangeForm));
    layout->addStretch();
    EnterNavigation::install(this);
    // the kinds and today's date, once, when the window first shows
    onFirstShow(this, [this] {
        const QDate today = WaktuServer().date();
        year_->setDate(today);
        month_->setDate(QDate(today.year(), today.month(), 1));
        first_->setValue(today);
        last_->setValue(today);
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT AYT, NMREK FROM tblrek WHERE JEN = 0 AND AYT <> 0 "
                                                        "AND PJK <> 4 AND PAD <> 2 ORDER BY AYT"));
        while (q.next())
            for (QComboBox *box : {dayKind_, rangeKind_}) {
                const QSignalBlocker quiet(box);
                box->addItem(q.value(1).toString(), q.value(0));
            }
    });
}

void Tcetaksetoranharian::kindChosen(int index)
{
    for (QComboBox *box : {dayKind_, rangeKind_}) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(index);
    }
}

void Tcetaksetoranharian::printDay(Output output)
{
    const QDate day(year_->date().year(), month_->date().month(), day_->date().day());
    if (!day.isValid()) {
        messages::warning(
            QStringLiteral("Tanggal %1 tidak ada pada bulan %2.").arg(day_->date().day()).arg(month_->text()), this);
        return;
    }
    print(day, day, output);
}

void Tcetaksetoranharian::printRange(Output output)
{
    if (first_->acceptDate() && last_->acceptDate())
        print(first_->value(), last_->value(), output);
}

void Tcetaksetoranharian::print(const QDate &first, const QDate &last, Output output)
{
    if (dayKind_->currentIndex() < 0) {
        messages::warning(office_texts::accountEmpty(), this);
        return;
    }
    const int kind = dayKind_->currentData().toInt();
    openBound(mainReports().ZQreport, receiptBookRows(kind, {first, last}));
    mainReports().setHeader(receiptBookHeader(kind, first, WaktuServer().date()));
    const QString templateName = receiptBookTemplate(kind);
    if (output == Output::Preview) {
        CetakLaporan(templateName, this);
    } else if (!CetakKecil(templateName).isEmpty()) {
        close();
    }
}
