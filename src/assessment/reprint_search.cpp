/*
 * One search form in three variants, told apart by a settings value: by period, by range of
 * assessment dates, and the monthly batch print. The settings decide which controls are made or
 * hidden, which checks apply and which filter fields are filled. A search first passes the checks,
 * then turns the form into a filter and header texts, runs the filter and keeps rows and hand-over
 * together for the result grid. showResult() relies on both, so it must follow a successful
 * runSearch().
 */
#include "assessment/reprint_search.h"

#include "assessment/due_date.h"
#include "assessment/fpenetapangrid_cetakulang.h"
#include "assessment/long_date.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "shell/dispatch_window.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

namespace {

const QString kTanggalSkpd = QStringLiteral("Tanggal Entry SKPD Harap  di isi   !!!");
const QString kJenisReklame = QStringLiteral("Jenis Reklame harus diisi   !!!");
const QString kSebelum2014 = QStringLiteral("Aplikasi Belum mendukung Untuk Pembetulan data dibawah 2014");
const QString kKodeBukanReklame = QStringLiteral("Kode hanya diisi untuk Pajak Reklame   !!!");

// The tables of the entries of "Jenis Pajak", in their order.
const char *const kTables[] = {"sptibt", "sptre", "spthi"};

// The period pickers open on a fixed day, not on today.
const QDate kPeriodStart(2013, 1, 1);

QCheckBox *tick(const char *name)
{
    return named(new QCheckBox, name);
}

} // namespace

ReprintSearchWindow::ReprintSearchWindow(const ReprintSearchSettings &settings, QWidget *parent)
    : FloatingSearch(QLatin1String(settings.windowName), settings.caption, parent)
    , settings_(settings)
{
    // buildForm() branches on settings_, so it can run only once that member is set.
    buildForm();
}

QWidget *ReprintSearchWindow::buildFields()
{
    auto *form = new QFormLayout;
    taxKind_ = named(new QComboBox, "cxComboBox1");
    taxKind_->addItems(settings_.taxKinds);
    // Adding items to an empty combo box selects the first. Clearing that makes the operator
    // choose, since table() is then empty and the search refused.
    taxKind_->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Jenis Pajak"), taxKind_);

    // Each picker holds a whole date but filter() reads only the part it shows, so the three need
    // not agree.
    year_ = periodPicker("datetahun", QStringLiteral("yyyy"));
    month_ = periodPicker("datebulan", QStringLiteral("MMMM"));
    day_ = periodPicker("Datehari", QStringLiteral("dd"));
    for (QDateEdit *picker : {year_, month_, day_})
        picker->setDate(kPeriodStart);
    monthTick_ = tick("cxbulan");
    dayTick_ = tick("cxhari");
    QList<QWidget *> period;
    // Without this tick the year always filters; filter() recognises that case by the null
    // pointer.
    if (settings_.byDate) {
        yearTick_ = tick("cxtahun");
        period << yearTick_;
    }
    period << year_ << monthTick_ << month_ << dayTick_ << day_;
    form->addRow(QStringLiteral("Tanggal Pajak"), line(period));
    if (settings_.batchPrint) {
        // the batch print takes a whole month
        for (QWidget *hidden :
             {static_cast<QWidget *>(monthTick_), static_cast<QWidget *>(dayTick_), static_cast<QWidget *>(day_)})
            hidden->setVisible(false);
    }

    kind_ = marks("KODE", advertisingKinds());
    form->addRow(QStringLiteral("Kode"), line({kind_, new QLabel(QStringLiteral("( I ):Insident  (T):Tetap"))}));
    number_ = named(new NumberBox(NumberBox::Kind::Whole), "enomornota");
    form->addRow(QStringLiteral("No Nota"), number_);
    entered_ = named(new DateBox, "cxDateentryspt");
    form->addRow(QStringLiteral("Tgl. Entry SPT"), entered_);
    assessed_ = named(new DateBox, "cxDateentryskpt");
    form->addRow(QStringLiteral("Tgl. Entry SKPD"), assessed_);
    manual_ = named(new QCheckBox(QStringLiteral("Check List manual")), "cxCheckmanual");
    form->addRow(QString(), manual_);
    due_ = named(new DateBox, "cxDateBatasSKPD");
    form->addRow(QStringLiteral("Tgl. Batas SKPD"), due_);
    return group("grpnpwp", QStringLiteral("  N.P.W.P/R.D "), form);
}

void ReprintSearchWindow::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    // The fields come first because the connections below need assessed_ to exist.
    layout->addWidget(buildFields());
    const auto due = guarded::slot(this, &ReprintSearchWindow::proposeDueDate);
    if (settings_.byDate) {
        rangeFrom_ = named(new DateBox, "cxDateEdit1");
        rangeTo_ = named(new DateBox, "cxDateEdit2");
        auto *range = new QHBoxLayout;
        for (QWidget *part :
             {static_cast<QWidget *>(new QLabel(QStringLiteral("Tgl. SKPD"))), static_cast<QWidget *>(rangeFrom_),
              static_cast<QWidget *>(new QLabel(QStringLiteral("S/D"))), static_cast<QWidget *>(rangeTo_)})
            range->addWidget(part);
        range->addStretch();
        layout->addWidget(group("grptanggal", QStringLiteral("  Berdasar Tanggal Ketetapan"), range));
        for (DateBox *end : {rangeFrom_, rangeTo_})
            connect(end, &QDateEdit::dateChanged, this, due);
    }
    addButtons(layout, {QStringLiteral("Keluar"), SearchButtons::Reset::BeforeCari});

    // dateChanged is not sent when the same date is set again, so closedUp serves as a second
    // trigger for the proposal.
    connect(assessed_, &QDateEdit::dateChanged, this, due);
    connect(assessed_, &DateBox::closedUp, this, due);
}

// Replaces whatever due date stands in the box, a typed one too. Clearing the assessment date
// leaves the due date as it was.
void ReprintSearchWindow::proposeDueDate()
{
    if (!assessed_->isEmpty())
        due_->setValue(proposedDueDateOnEdit(assessed_->value()));
}

// Pairs the combo box with kTables by position, so settings_.taxKinds must list its kinds in that
// order. The batch print offers one kind, index 0, which gives "sptibt"; no choice, -1, gives an
// empty name.
QString ReprintSearchWindow::table() const
{
    const int chosen = taxKind_->currentIndex();
    return chosen >= 0 && chosen < int(std::size(kTables)) ? QLatin1String(kTables[chosen]) : QString();
}

// The checks of the search, in their order; true after showing why it stops.
bool ReprintSearchWindow::refused()
{
    const bool advertising = table() == QLatin1String("sptre");
    const bool noKind = kind_->currentText().isEmpty();
    // Only the first reason found is shown. Advertising by date from 2013 without a kind stops at
    // the 2014 message, before the kind is looked at.
    QString why;
    if (table().isEmpty())
        why = office_texts::taxKindRequired();
    else if (settings_.byDate && (rangeFrom_->isEmpty() || rangeFrom_->value().year() < 2014))
        why = kSebelum2014;
    else if (!settings_.byDate && !settings_.batchPrint && assessed_->isEmpty())
        why = kTanggalSkpd;
    else if (advertising && noKind)
        why = kJenisReklame;
    else if (settings_.batchPrint && !noKind)
        why = kKodeBukanReklame; // a groundwater record has no advertising kind
    if (why.isEmpty())
        return false;
    messages::info(why, this);
    return true;
}

ReprintFilter ReprintSearchWindow::filter() const
{
    ReprintFilter f;
    f.table = table();
    if (!yearTick_ || yearTick_->isChecked())
        f.periodYear = year_->date().year();
    // The batch print hides these ticks, so they are not asked: the month always filters there and
    // the day never does.
    if (settings_.batchPrint || monthTick_->isChecked())
        f.month = month_->date().month();
    if (!settings_.batchPrint && dayTick_->isChecked())
        f.day = day_->date().day();
    f.kind = kind_->currentText();
    f.entryDate = entered_->value();
    f.assessedOn = assessed_->value();
    if (!number_->text().trimmed().isEmpty())
        f.number = number_->text().toInt();
    f.byDate = settings_.byDate;
    // The range boxes exist only in the search by date, the one search whose conditions use the
    // server's year.
    if (rangeFrom_) {
        f.rangeFrom = rangeFrom_->value();
        f.rangeTo = rangeTo_->value();
        f.serverYear = WaktuServer().date().year();
    }
    return f;
}

bool ReprintSearchWindow::runSearch()
{
    if (refused())
        return false;
    ReprintHandOver h;
    h.filter = filter();
    h.manual = manual_->isChecked();
    h.assessedOn = assessed_->value();
    h.dueOn = due_->value();
    h.yearText = year_->date().toString(QStringLiteral("yyyy"));
    h.monthText = month_->date().toString(QStringLiteral("MM"));
    // Without an entry date this is empty text, which headerField() replaces with a filler of
    // zeros or "-".
    h.entryDateText = longDate(h.filter.entryDate);
    h.assessedOnText = longDate(h.assessedOn);
    h.dueText = longDate(h.dueOn);
    h.kindText = kind_->currentText();
    h.batchPrint = settings_.batchPrint;
    if (settings_.byDate) {
        // Lets reprintTemplate() pick the by-date templates, which it has for advertising only.
        h.byDateTemplates = true;
        h.rangeText = QStringLiteral("%1 s/d %2").arg(longDate(h.filter.rangeFrom), longDate(h.filter.rangeTo));
    }
    mainReports().ZQreport->close();
    // If this throws, found_ and handOver_ both stay as the previous search set them, so new rows
    // are not paired with old header texts.
    found_ = findReprints(recordDb(), h.filter);
    handOver_ = h;
    return true;
}

QWidget *ReprintSearchWindow::showResult()
{
    return openReprintGrid(handOver_, found_);
}

// Settings left out keep the defaults of ReprintSearchSettings, here and in the variants below.
TfpenetapanCetakUlang::TfpenetapanCetakUlang(QWidget *parent)
    : ReprintSearchWindow({.windowName = "fpenetapanCetakUlang"}, parent)
{
}

TfpenetapanCetakUlangBytanggal::TfpenetapanCetakUlangBytanggal(QWidget *parent)
    : ReprintSearchWindow({.windowName = "fpenetapanCetakUlangBytanggal", .byDate = true}, parent)
{
}

// Its single tax kind must stay the one that stands first in kTables, since table() goes by
// position alone.
TfCetakpenetapanMailmerge::TfCetakpenetapanMailmerge(QWidget *parent)
    : ReprintSearchWindow({.windowName = "fCetakpenetapanMailmerge",
                           .caption = QStringLiteral("Cetak Daftar Mailmerge Ketetapan "),
                           .taxKinds = {QStringLiteral("Pajak Air Tanah")},
                           .batchPrint = true},
                          parent)
{
}

QWidget *openReprintSearch(QWidget *opener)
{
    return openWindowFrom(QStringLiteral("fpenetapanCetakUlang"), opener, true);
}
