/*
 * Prints the receipt book of one tax kind for a single day or a range of days. The settings
 * declare four print buttons to the base window, and buildBoxes() then finds them by name and
 * places them beside the fields they read. Both print methods check their dates and meet in
 * print(), which opens the rows, sets the header and shows or writes the book. The two kind boxes
 * hold the same list and are kept at the same index, so print() reads just one of them.
 */
#include "payments/cetaksetoranharian.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "payments/receipt_book.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/first_show.h"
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
    // The boxes are empty until the window first shows, so their width is set by a number of
    // characters and not left to their contents.
    box->setMinimumContentsLength(30);
    return box;
}

} // namespace

// The four prints, each beside the boxes it reads; no "&Keluar".
ListPrintSettings Tcetaksetoranharian::listSettings()
{
    ListPrintSettings s{.objectName = "cetaksetoranharian",
                        .title = QStringLiteral("Form Cetak Setoran Harian"),
                        .criteria = {},
                        .actions = {}};
    s.searchGrid = false;
    s.ticks = false;
    s.tickAll = false;
    s.closeButton = nullptr;
    // Pairs a button with a print method and an output, so that four buttons share two methods.
    struct Button {
        const char *name;
        QString caption;
        bool (Tcetaksetoranharian::*print)(Output);
        Output output;
    };
    const Button buttons[] = {
        {"cxButton2", QStringLiteral("&Cetak"), &Tcetaksetoranharian::printDay, Output::Preview},
        {"cxButton3", QStringLiteral("&Cetak Kecil"), &Tcetaksetoranharian::printDay, Output::SmallPrint},
        {"cxButton1", QStringLiteral("&Cetak"), &Tcetaksetoranharian::printRange, Output::Preview},
        {"cxButton4", QStringLiteral("&Cetak Kecil"), &Tcetaksetoranharian::printRange, Output::SmallPrint},
    };
    for (const Button &b : buttons) {
        s.actions.append({.button = b.name,
                          .caption = b.caption,
                          .print = [b](const ReportJob &, const Criteria &, QWidget *window) {
                              // The lambda holds its own copy of b, because the array is gone when
                              // a button is pressed. The cast relies on these settings being used
                              // by this class alone.
                              return (static_cast<Tcetaksetoranharian *>(window)->*b.print)(b.output);
                          }});
    }
    return s;
}

// listSettings() is static because its result goes to the base constructor, before any member of
// this class exists. buildBoxes() has to come after the base constructor, since it looks for the
// buttons.
Tcetaksetoranharian::Tcetaksetoranharian(QWidget *parent)
    : ListPrintWindow(listSettings(), parent)
    , dayKind_(kindBox("DBLookupComboBox1"))
    , rangeKind_(kindBox("DBLookupComboBox2"))
    , year_(periodPicker("DateTimePicker2", QStringLiteral("yyyy")))
    , month_(periodPicker("DateTimePicker1", QStringLiteral("MMMM")))
    , day_(periodPicker("DateTimePicker3", QStringLiteral("dd")))
    , first_(named(new DateBox, "DateTimePicker4"))
    , last_(named(new DateBox, "DateTimePicker5"))
{
    day_->setDate(QDate(2000, 1, 1)); // a month of 31 days: any day can be picked
    addBelowCriteria(buildBoxes());
    for (QComboBox *box : {dayKind_, rangeKind_})
        connect(box, &QComboBox::currentIndexChanged, this, &Tcetaksetoranharian::kindChosen);
    // the kinds and today's date, once, when the window first shows
    onFirstShow(this, [this] {
        const QDate today = WaktuServer().date();
        year_->setDate(today);
        // Only the month of this picker is read. Day 1 exists in every month, so the date stays
        // valid whichever month is chosen.
        month_->setDate(QDate(today.year(), today.month(), 1));
        first_->setValue(today);
        last_->setValue(today);
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT AYT, NMREK FROM tblrek WHERE JEN = 0 AND AYT <> 0 "
                                                        "AND PJK <> 4 AND PAD <> 2 ORDER BY AYT"));
        while (q.next())
            for (QComboBox *box : {dayKind_, rangeKind_}) {
                // Adding the first item to an empty box makes it current and would run
                // kindChosen() while the other box may still be empty. Each row goes into both
                // boxes in one pass, so equal indexes mean the same kind.
                const QSignalBlocker quiet(box);
                box->addItem(q.value(1).toString(), q.value(0));
            }
    });
}

// The two groups, each with its prints.
QWidget *Tcetaksetoranharian::buildBoxes()
{
    // The names have to match those in listSettings(); findChild() returns null for a name it does
    // not find.
    const auto button = [this](const char *name) { return findChild<QPushButton *>(QString::fromLatin1(name)); };
    auto *dayForm = new QFormLayout;
    dayForm->addRow(QStringLiteral("Rekening"), dayKind_);
    dayForm->addRow(QStringLiteral("Tahun"), line({year_}));
    dayForm->addRow(QStringLiteral("Bulan"), line({month_, day_}));
    dayForm->addRow(line({button("cxButton2"), button("cxButton3")}));
    auto *rangeForm = new QFormLayout;
    rangeForm->addRow(QStringLiteral("Rekening"), rangeKind_);
    rangeForm->addRow(QStringLiteral("Tgl. Awal"), line({first_}));
    rangeForm->addRow(QStringLiteral("Tgl. Akhir"), line({last_}));
    rangeForm->addRow(line({button("cxButton1"), button("cxButton4")}));

    auto *boxes = new QWidget;
    auto *layout = new QVBoxLayout(boxes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group("GroupBox1", QStringLiteral("Buku kas Umum"), dayForm));
    layout->addWidget(group("GroupBox2", QStringLiteral("Buku kas Umum"), rangeForm));
    return boxes;
}

// Sets both boxes whichever one was changed. Their signals are blocked, or setting the other box
// would call this method again.
void Tcetaksetoranharian::kindChosen(int index)
{
    for (QComboBox *box : {dayKind_, rangeKind_}) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(index);
    }
}

bool Tcetaksetoranharian::printDay(Output output)
{
    const QDate day(year_->date().year(), month_->date().month(), day_->date().day());
    // The three pickers are independent, so they can form a day that does not exist: day 31 with
    // February gives an invalid QDate and is refused.
    if (!day.isValid()) {
        messages::warning(
            QStringLiteral("Tanggal %1 tidak ada pada bulan %2.").arg(day_->date().day()).arg(month_->text()), this);
        return false;
    }
    // One day is printed as a range that starts and ends on it.
    return print(day, day, output);
}

bool Tcetaksetoranharian::printRange(Output output)
{
    // The checks run from left to right, so a refused first date stops before the second is looked
    // at, and nothing is printed unless both are accepted.
    return first_->acceptDate() && last_->acceptDate() && print(first_->value(), last_->value(), output);
}

bool Tcetaksetoranharian::print(const QDate &first, const QDate &last, Output output)
{
    // The index is -1 when the query at the first show returned no kinds. This box also speaks for
    // the range group.
    if (dayKind_->currentIndex() < 0) {
        messages::warning(office_texts::accountEmpty(), this);
        return false;
    }
    const int kind = dayKind_->currentData().toInt();
    openBound(mainReports().ZQreport, receiptBookRows(kind, {first, last}));
    mainReports().setHeader(receiptBookHeader(kind, first, WaktuServer().date()));
    const QString templateName = receiptBookTemplate(kind);
    if (output == Output::Preview) {
        CetakLaporan(templateName, this);
        return true;
    }
    // An empty result counts as no print written, so the window stays open for another try.
    if (CetakKecil(templateName).isEmpty())
        return false;
    close();
    return true;
}
