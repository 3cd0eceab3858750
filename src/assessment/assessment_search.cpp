/*
 * Collects the search terms for issuing assessments, with one window class whose fields, captions
 * and proposals are chosen by AssessmentSearchSettings. The constructor builds the form; the first
 * show fills the places and enters the server's date, which in turn proposes a due date. runSearch
 * checks the entries and fills handOver_ and found_, and showResult opens the issuing grid from
 * these two, so it needs a search that returned true. Fields that the settings leave out have no
 * control, which is why their pointers are tested before use.
 */
#include "assessment/assessment_search.h"

#include "assessment/assessment_store.h"
#include "assessment/due_date.h"
#include "assessment/long_date.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "ui/date_box.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/taxpayer_number_box.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

const QString kNomorKosong = QStringLiteral("Nomor Nota harus Terisi...!!!");
const QString kTanggalKosong = QStringLiteral("Tanggal SKPd harus Terisi...!!!");
const QString kBatasKosong = QStringLiteral("Tanggal Batas SKPd harus Terisi...!!!");
const QString kTidakDitemukan = QStringLiteral("Data Tidak Ditemukan.. !!!");
} // namespace

AssessmentSearchWindow::AssessmentSearchWindow(const AssessmentSearchSettings &settings, QWidget *parent)
    : FloatingSearch(QLatin1String(settings.windowName), settings.caption, parent)
    , settings_(settings)
{
    buildForm();
    // The place list and the server clock are read at the first show and not during construction,
    // so building the window needs no query.
    onFirstShow(this, [this] {
        fillPlaces();
        const QDate today = WaktuServer().date();
        year_->setDate(today);
        assessed_->setValue(today); // proposes the due date
    });
}

QWidget *AssessmentSearchWindow::buildFields()
{
    auto *form = new QFormLayout;
    year_ = periodPicker("datetahun", QStringLiteral("yyyy"));
    QList<QWidget *> period{year_};
    if (settings_.monthPicker) {
        month_ = periodPicker("datebulan", QStringLiteral("MMMM"));
        // Only the month of this date is used; the year comes from year_. Day 1 exists in every
        // month, so stepping through the months never meets a missing day.
        month_->setDate(QDate(2000, 1, 1));
        period << month_;
    }
    form->addRow(QStringLiteral("Tanggal Pajak"), line(period));
    number_ = named(new NumberBox(NumberBox::Kind::Whole), "enomornota");
    form->addRow(QStringLiteral("No Nota"), number_);

    if (settings_.place != AssessmentSearchSettings::Place::None) {
        place_ = named(new QComboBox, "cxLookupComboBox1");
        // The list is filled only at the first show, so the width has to follow the contents later
        // on as well.
        place_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const bool streets = settings_.place == AssessmentSearchSettings::Place::Street;
        if (streets) {
            streetName_ = named(new QLabel, "lblnamajalan");
            // The name is read from the extra role that fillPlaces sets. The blank first item has
            // no such value and empties the label.
            connect(place_, &QComboBox::currentIndexChanged, this,
                    [this] { streetName_->setText(place_->currentData(Qt::UserRole + 1).toString()); });
            form->addRow(QStringLiteral("Kode Jalan"),
                         line({place_, new QLabel(QStringLiteral("Nama Jalan")), streetName_}));
        } else {
            form->addRow(QStringLiteral("Kecamatan"), place_);
        }
    }
    if (settings_.entryDateFilter) {
        entered_ = named(new DateBox, "cxDateentryspt");
        form->addRow(QStringLiteral("Tgl. Entry SPT"), entered_);
    }
    assessed_ = named(new DateBox, "cxDateentryskpt");
    form->addRow(settings_.assessedCaption, assessed_);

    if (settings_.kind != AssessmentSearchSettings::Kind::None) {
        const bool advertising = settings_.kind == AssessmentSearchSettings::Kind::Advertising;
        kind_ = marks("KODE", advertising ? advertisingKinds() : QStringList{QStringLiteral("O")});
        QString hint = QStringLiteral("(O):Offc   (S):Self");
        if (advertising) {
            // Typing is allowed beside choosing from the list, and the question mark in the
            // pattern keeps an empty box acceptable.
            kind_->setEditable(true);
            // only the listed letters; typed in either case
            kind_->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[%1]?").arg(advertisingKinds().join(QString())),
                                   QRegularExpression::CaseInsensitiveOption),
                kind_));
            // Setting the text emits this signal again, but the second time the text equals its
            // upper-case form, so it stops there: "t" becomes "T" and "T" is left alone.
            connect(kind_, &QComboBox::editTextChanged, this, [this](const QString &typed) {
                if (typed != typed.toUpper())
                    kind_->setEditText(typed.toUpper());
            });
            hint = QStringLiteral("( I ):Insident  (T):Tetap");
        }
        form->addRow(advertising ? QStringLiteral("Kode") : QStringLiteral("Dengan Cara"),
                     line({kind_, new QLabel(hint)}));
    }
    if (settings_.taxpayerFilter) {
        taxpayer_ = named(new TaxpayerNumberBox, "enopok");
        form->addRow(QStringLiteral("Nopok NPWPD"), taxpayer_);
    }
    // Present in every variant, as are the year, the number and the two assessment dates;
    // runSearch uses these without testing their pointers.
    manual_ = named(new QCheckBox(QStringLiteral("Check List manual")), "cxCheckmanual");
    form->addRow(QString(), manual_);
    due_ = named(new DateBox, "cxDateBatasSKPD");
    form->addRow(QStringLiteral("Tgl. Batas SKPD"), due_);
    return group("grpnpwp", QStringLiteral("  N.P.W.P/R.D "), form);
}

void AssessmentSearchWindow::buildForm()
{
    QWidget *fields = buildFields();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    addButtons(layout, {settings_.closeCaption,
                        settings_.resetButton ? SearchButtons::Reset::AfterCari : SearchButtons::Reset::None});

    using ProposeOn = AssessmentSearchSettings::ProposeOn;
    // The settings name the one event that proposes a number. With MonthLeft but no month picker
    // neither branch applies, and the number has to be typed.
    const auto propose = guarded::slot(this, &AssessmentSearchWindow::proposeNumber);
    if (settings_.proposeOn == ProposeOn::MonthLeft && month_)
        connect(month_, &QDateEdit::editingFinished, this, propose);
    else if (settings_.proposeOn == ProposeOn::YearLeft)
        connect(year_, &QDateEdit::editingFinished, this, propose);
    // dateChanged is not emitted when the same day is picked again, so closedUp is connected too
    // and brings the proposal back.
    const auto due = guarded::slot(this, &AssessmentSearchWindow::proposeDueDate);
    connect(assessed_, &QDateEdit::dateChanged, this, due);
    connect(assessed_, &DateBox::closedUp, this, due);
    // For advertising the kind enters into the due date, so a new kind proposes the date again.
    // The number follows the kind only when the settings ask for it.
    if (kind_ && settings_.kind == AssessmentSearchSettings::Kind::Advertising) {
        connect(kind_, &QComboBox::currentTextChanged, this, due);
        if (settings_.proposeOn == ProposeOn::KindChanged)
            connect(kind_, &QComboBox::currentTextChanged, this, propose);
    }
}

void AssessmentSearchWindow::fillPlaces()
{
    if (!place_)
        return;
    // Emptied first, so that filling again does not double the entries.
    place_->clear();
    // The blank item must stay at index 0, because filter() takes a place only from index 1 on.
    place_->addItem(QString()); // not chosen
    const bool streets = settings_.place == AssessmentSearchSettings::Place::Street;
    QSqlQuery q = runSql(recordDb(), streets ? QStringLiteral("SELECT KODE, NMJLN FROM tabjalan ORDER BY KODE")
                                             : QStringLiteral("SELECT KEC, NMKEC FROM tabkec ORDER BY KEC"));
    while (q.next()) {
        // a street shows its code beside its name; the label names the chosen one
        const QString shown = streets ? QStringLiteral("%1 - %2").arg(q.value(0).toString(), q.value(1).toString())
                                      : q.value(1).toString();
        // The code is stored as the item's normal data, where filter() picks it up with
        // currentData(). The plain name goes one role higher for the street label.
        place_->addItem(shown, q.value(0));
        place_->setItemData(place_->count() - 1, q.value(1), Qt::UserRole + 1);
    }
}

// Replaces whatever stands in the number box. The year is passed as its distance from 2000, so
// 2025 goes in as 25.
void AssessmentSearchWindow::proposeNumber()
{
    number_->setText(QString::number(nextAssessmentNumber(recordDb(), settings_.table, year_->date().year() - 2000)));
}

// Runs on each change of the assessment date, and for advertising of the kind, and overwrites a
// due date typed before. The final due date is therefore typed last.
void AssessmentSearchWindow::proposeDueDate()
{
    const QDate assessedOn = assessed_->value();
    // Without a valid assessment date there is nothing to reckon from, so the due date stays as it
    // is.
    if (!assessedOn.isValid())
        return;
    switch (settings_.due) {
    case AssessmentSearchSettings::Due::Entertainment: due_->setValue(proposedDueDateEntertainment(assessedOn)); break;
    case AssessmentSearchSettings::Due::Advertising:
        // The kind as it stands in the box goes into the calculation; a variant without that box
        // passes an empty text.
        due_->setValue(proposedDueDateAdvertising(assessedOn, kind_ ? kind_->currentText() : QString()));
        break;
    case AssessmentSearchSettings::Due::Groundwater:
        // a day the next month lacks gives no proposal: the due date is
        // emptied, to be typed, never left from an earlier date
        if (const auto proposed = proposedDueDateGroundwater(assessedOn))
            due_->setValue(*proposed);
        else
            due_->setEmpty();
        break;
    }
}

// Translates the controls into search terms. A field that is absent or not chosen leaves its
// member of CandidateFilter at the default.
CandidateFilter AssessmentSearchWindow::filter() const
{
    CandidateFilter f;
    f.table = settings_.table;
    f.periodYear = year_->date().year();
    if (month_)
        f.month = month_->date().month();
    // Index 0 is the blank item and -1 means no selection; both leave the place out of the search.
    if (place_ && place_->currentIndex() > 0)
        f.place = place_->currentData();
    // Trimmed and raised to upper case, so a typed "t" searches for the same kind as "T".
    if (kind_)
        f.kind = kind_->currentText().trimmed().toUpper();
    if (entered_)
        f.entryDate = entered_->value();
    // Empty text would convert to 0 and be searched as taxpayer 0, so it sets nothing.
    if (taxpayer_ && !taxpayer_->text().isEmpty())
        f.taxpayer = taxpayer_->text().toInt();
    f.byTaxpayer = settings_.byTaxpayer;
    return f;
}

bool AssessmentSearchWindow::runSearch()
{
    // a number pasted longer than the register takes is refused whole, never searched cut
    if (taxpayer_ && !taxpayer_->accepted(this))
        return false;
    // Tests the number, the assessment date and the due date in this order and keeps only the
    // first complaint. An empty text means that all three are filled.
    const QString why = number_->text().trimmed().isEmpty() ? kNomorKosong
                        : assessed_->isEmpty()              ? kTanggalKosong
                        : due_->isEmpty()                   ? kBatasKosong
                                                            : QString();
    if (!why.isEmpty()) {
        messages::info(why, this);
        return false;
    }
    // Filled only after the checks have passed, so a refused search leaves the values of the
    // previous one untouched.
    IssuingHandOver &handOver = handOver_;
    handOver.filter = filter();
    handOver.startNumber = number_->text().toInt();
    handOver.manual = manual_->isChecked();
    handOver.assessedOn = assessed_->value();
    handOver.dueOn = due_->value();
    handOver.yearText = QString::number(handOver.filter.periodYear);
    handOver.assessedOnText = longDate(handOver.assessedOn);
    // A search by taxpayer shows the server's current date here; the others show the entry date
    // they filter by.
    handOver.entryDateText = settings_.byTaxpayer ? longDate(WaktuServer().date())
                                                  : longDate(handOver.filter.entryDate);
    // For streets the label is used because the list text also carries the code: "001 - Melati" in
    // the list is "Melati" in the label.
    handOver.placeText = streetName_ ? streetName_->text() : (place_ ? place_->currentText() : QString());
    handOver.kindText = handOver.filter.kind;

    // Finding no rows is not a failure: true is returned all the same, and only the search by
    // taxpayer tells the operator about it.
    found_ = findCandidates(recordDb(), handOver.filter);
    if (settings_.byTaxpayer && found_.rows.isEmpty())
        messages::info(kTidakDitemukan, this); // the grid still opens
    return true;
}

QWidget *AssessmentSearchWindow::showResult()
{
    return openIssuingGrid(handOver_, found_);
}
