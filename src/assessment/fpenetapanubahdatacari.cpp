/*
 * Collects the conditions for finding issued assessments, runs the search and opens the edit grid
 * over the result. runSearch stores the filter and the records found, and showResult passes them
 * on, so it relies on a search that returned true. The dates start from the server's day, and a
 * change of the assessment date proposes a new due date.
 */
#include "assessment/fpenetapanubahdatacari.h"

#include "assessment/candidate_search.h"
#include "assessment/due_date.h"
#include "assessment/fpenetapanubahdatagrid.h"
#include "db/connection.h"
#include "db/server_clock.h"
#include "ui/date_box.h"
#include "ui/first_show.h"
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
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The taxes whose assessments can be corrected, as the office names them.
const struct {
    // The caption is what the list shows; the table name travels with it as item data and becomes
    // the filter's table.
    const char *caption;
    const char *table;
} kTaxes[] = {{"Pajak Air Tanah", "sptibt"}, {"Pajak Reklame", "sptre"}, {"Pajak Hiburan", "spthi"}};

} // namespace

TFPenetapanUbahDataCari::TFPenetapanUbahDataCari(QWidget *parent)
    : FloatingSearch(QStringLiteral("FPenetapanUbahDataCari"), QStringLiteral("Ubah Data Penetapan"), parent)
{
    buildForm();
    onFirstShow(this, [this] {
        // Today comes from WaktuServer rather than from the workstation's own clock.
        const QDate today = WaktuServer().date();
        // Each of the three pickers holds a full date of which it shows one part. filter() reads
        // only that part and never joins them into one date, so day 31 in one picker and April in
        // another do not disturb each other.
        for (QDateEdit *part : {year_, month_, day_})
            part->setDate(today);
        // Set directly, because proposeDueDate follows the assessment date box, which is not
        // filled here.
        due_->setValue(proposedDueDateOnEdit(today));
    });
}

QWidget *TFPenetapanUbahDataCari::buildFields()
{
    auto *form = new QFormLayout;
    tax_ = named(new QComboBox, "cxComboBox1");
    // The empty entry takes index 0, which is why runSearch treats 0 as no choice; it must stay
    // first.
    tax_->addItem(QString()); // not chosen
    for (const auto &tax : kTaxes)
        tax_->addItem(QString::fromLatin1(tax.caption), QString::fromLatin1(tax.table));
    form->addRow(QStringLiteral("Jenis Pajak"), tax_);

    year_ = periodPicker("datetahun", QStringLiteral("yyyy"));
    month_ = periodPicker("datebulan", QStringLiteral("MMMM"));
    byMonth_ = named(new QCheckBox, "cxCheckbulan");
    day_ = periodPicker("Datehari", QStringLiteral("dd"));
    byDay_ = named(new QCheckBox, "cxCheckhari");
    form->addRow(QStringLiteral("Tanggal Pajak"), line({year_, month_, byMonth_, day_, byDay_}));

    number_ = named(new NumberBox(NumberBox::Kind::Whole), "enomornota");
    form->addRow(QStringLiteral("No Nota"), number_);
    entered_ = named(new DateBox, "cxDateentryspt");
    form->addRow(QStringLiteral("Tgl. Entry SPT"), entered_);
    assessed_ = named(new DateBox, "cxDateentryskpt");
    form->addRow(QStringLiteral("Tgl. Entry SKPD"), assessed_);
    kind_ = marks("KODE", advertisingKinds());
    form->addRow(QStringLiteral("Kode"), line({kind_, new QLabel(QStringLiteral("( I ):Insident  (T):Tetap"))}));
    manual_ = named(new QCheckBox(QStringLiteral("Check List manual")), "cxCheckmanual");
    form->addRow(QString(), manual_);
    due_ = named(new DateBox, "cxDateBatasSKPD");
    form->addRow(QStringLiteral("Tgl. Batas SKPD"), due_);
    return group("grpnpwp", QStringLiteral("  N.P.W.P/R.D "), form);
}

void TFPenetapanUbahDataCari::buildForm()
{
    // The fields must exist before the connections below, which use assessed_.
    QWidget *fields = buildFields();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    addButtons(layout, {QStringLiteral("Keluar"), SearchButtons::Reset::BeforeCari});

    const auto due = guarded::slot(this, &TFPenetapanUbahDataCari::proposeDueDate);
    connect(assessed_, &QDateEdit::dateChanged, this, due);
    // Qt sends dateChanged only when the date differs. The popup closing is listened to as well,
    // so picking the date already shown still proposes a due date.
    connect(assessed_, &DateBox::closedUp, this, due);
}

void TFPenetapanUbahDataCari::proposeDueDate()
{
    // With no assessment date there is nothing to count from, and the due date keeps its value.
    if (!assessed_->isEmpty())
        due_->setValue(proposedDueDateOnEdit(assessed_->value()));
}

IssuedFilter TFPenetapanUbahDataCari::filter() const
{
    IssuedFilter f;
    f.table = tax_->currentData().toString();
    f.periodYear = year_->date().year();
    // Month and day count only when their box is ticked; otherwise the filter keeps its defaults.
    // With 2024 and May picked and only the month ticked, the year is 2024, the month 5 and the
    // day is left unset.
    if (byMonth_->isChecked())
        f.month = month_->date().month();
    if (byDay_->isChecked())
        f.day = day_->date().day();
    f.entryDate = entered_->value();
    f.assessedOn = assessed_->value();
    // A blank number must not turn into 0, which toInt() would return for it, so the field is
    // skipped.
    if (!number_->text().trimmed().isEmpty())
        f.number = number_->text().toInt();
    f.kind = kind_->currentText();
    return f;
}

bool TFPenetapanUbahDataCari::runSearch()
{
    // Covers both the empty entry, index 0, and a list without a current entry, index -1.
    // Returning false leaves searched_ and found_ as they were.
    if (tax_->currentIndex() <= 0) {
        messages::info(office_texts::taxKindRequired(), this);
        return false;
    }
    // The filter is kept so that showResult names the table that was really searched, whatever the
    // list shows by then.
    searched_ = filter();
    found_ = findIssuedRecords(recordDb(), searched_);
    return true;
}

QWidget *TFPenetapanUbahDataCari::showResult()
{
    // The manual tick is not part of the filter and is read only here.
    return openEditGrid(searched_.table, found_, manual_->isChecked());
}
