/*
 * Runs the instalment decision from the search to the stored plan. process() finds the period's
 * records, loads the first one into record_ and first_, fills the boxes and reads any stored plan.
 * computePlan() turns the boxes into computed_ and sets planReady_; save() stores computed_, reads
 * the period back and drops planReady_, so another save needs another computation. Computing,
 * saving and printing all refuse while period_ is empty. An edit in a watched box withdraws
 * planReady_ through inputChanged(), unless showing_ says that the window itself is filling the
 * boxes.
 */
#include "letters/instalment_window.h"

#include "common/date_triple.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "letters/instalment_decision.h"
#include "letters/instalment_prints.h"
#include "letters/letter_numbers.h"
#include "letters/letter_record.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>

namespace {

const QString kReplaceQuestion = QStringLiteral("APAKAH DATA AKAN DIUBAH(Hapus Perhitungan sebelumnya..)   ???");

QStandardItem *cell(const QVariant &value)
{
    // The value keeps its own type under DisplayRole instead of becoming text, so the column's
    // number delegate can format it. The model takes ownership once the item is appended.
    auto *item = new QStandardItem;
    item->setData(value, Qt::DisplayRole);
    return item;
}

// The month a stored month number names, in the server's current year.
QDate auditedMonth(const QVariant &stored, int fallbackMonth, int year)
{
    // A null or unreadable value converts to 0 and so takes the fallback, as does 13; a stored 3
    // gives 1 March of the year.
    const int month = stored.toInt();
    return QDate(year, month >= 1 && month <= 12 ? month : fallbackMonth, 1);
}

} // namespace

InstalmentDecisionWindow::InstalmentDecisionWindow(const InstalmentWindowSettings &settings, QWidget *parent)
    : TaxEntryWindow(settings.windowName, settings.caption, parent)
    , settings_(settings)
    , record_(new Dataset(QStringLiteral("ZQTemporary"), kConnRecord, this))
{
    // The control pointers are null until build() has run, so it must come before every connect
    // below.
    build();
    wireSkeleton(record_);
    connect(extraInterestButton_, &QPushButton::clicked, this,
            guarded::slot(this, &InstalmentDecisionWindow::computeExtraInterest));
    connect(planButton_, &QPushButton::clicked, this, guarded::slot(this, &InstalmentDecisionWindow::computePlan));
    connect(printDecree_, &QPushButton::clicked, this, guarded::slot(this, [this] { print(true); }));
    connect(printAgreement_, &QPushButton::clicked, this, guarded::slot(this, [this] { print(false); }));
    // a change of any input of the plan asks for the plan to be computed again
    for (QLineEdit *box : {static_cast<QLineEdit *>(terms_), static_cast<QLineEdit *>(principalTotal_),
                           static_cast<QLineEdit *>(extraInterest_)})
        connect(box, &QLineEdit::textChanged, this, [this] { inputChanged(); });
    // decidedOn_ is watched although computePlan() does not read it: a new decision date also
    // calls for a new computation. assessmentDue_ and assessmentTotal_ do feed the plan but need
    // no watching, because only loading or clearing a period changes them.
    for (QDateEdit *box : {static_cast<QDateEdit *>(firstDue_), static_cast<QDateEdit *>(appliedOn_),
                           static_cast<QDateEdit *>(decidedOn_)})
        connect(box, &QDateEdit::dateChanged, this, [this] { inputChanged(); });
    connect(withoutInterest_, &QCheckBox::toggled, this, [this] { inputChanged(); });
    // textEdited is emitted for typing but not for setText(), so it tells a number the user
    // entered from a proposed one.
    connect(number_, &QLineEdit::textEdited, this, [this] { numberTyped_ = true; });
    stateChanged();
}

// The hidden label is the only place the window keeps the chosen table before a load; process()
// compares this text with the settings.
QString InstalmentDecisionWindow::table() const
{
    return tableMarker_->text().trimmed();
}

// ---- Enter -----------------------------------------------------------------------

void InstalmentDecisionWindow::process()
{
    // A table name cannot be a bound parameter and goes into the SQL text below, so only names
    // listed in the settings get past this point.
    if (!settings_.tables.contains(table())) {
        messages::warning(office_texts::taxKindNotFromMenu(), this);
        return;
    }
    bool ok = false;
    // ok turns false for an empty box, for letters and for a number too large for int; the empty
    // box gets its own message.
    const int nopok = search_.number->text().trimmed().toInt(&ok);
    if (!ok || nopok <= 0) {
        messages::warning(search_.number->text().trimmed().isEmpty() ? office_texts::nopokNotTyped()
                                                                     : office_texts::nopokNotANumber(),
                          this);
        search_.number->setFocus();
        return;
    }
    // The period key holds the year less 2000, so 2024 is passed as 24.
    const PlanPeriod period{table(), nopok, search_.year->date().year() - 2000, search_.month->date().month()};
    const QSqlDatabase db = recordDb();
    const QList<PeriodRecord> records = periodRecords(db, period);
    // This return comes before anything is cleared, so a search without records leaves the period
    // loaded earlier in place.
    if (records.isEmpty()) {
        status_line::show(office_texts::underpaymentNotIssued());
        return;
    }
    // every load starts from empty boxes: nothing passes from one period to the next
    record_->cancel();
    // From here until period_ is set again the window holds no period, so a failed load leaves
    // nothing that could be computed, saved or printed.
    disarm();
    clearFigures();
    record_->close();
    record_->setSql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(period.table));
    record_->setParam(QStringLiteral("id"), records.first().id);
    record_->open();
    // first_ is a separate copy of the row that record_ opens; the grid and save() read first_,
    // not the dataset.
    first_ = loadLetterRecord(db, period.table, records.first().id);
    if (first_.isEmpty()) {
        status_line::show(office_texts::underpaymentNotIssued());
        return;
    }
    // Set only after the row has been loaded, because a filled period_ is what the other methods
    // take as proof of a loaded period.
    period_ = period;
    records_ = records;
    showing_ = true;
    showTaxpayer(nopok);
    showDecision(first_);
    showing_ = false;
    // Needs period_, records_ and first_ in place, and runs after showing_ is reset because it
    // switches that flag on and off itself.
    showStoredPlan();
    record_->edit();
    stateChanged();
}

void InstalmentDecisionWindow::showTaxpayer(int nopok)
{
    const QSqlDatabase db = recordDb();
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT PR, GOL, NOPOK, BKEC, BKEL, BNAMA, BAL FROM wpr "
                                        "WHERE NOPOK = ? ORDER BY id"),
                         {nopok});
    // Where several rows share the number, the one with the lowest id is shown; with no row the
    // labels stay empty from clearFigures().
    if (q.next()) {
        npwpd_->setText(npwpdLabel(q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)));
        taxpayer_.name->setText(q.value(5).toString());
        taxpayer_.address->setText(q.value(6).toString());
    }
    const LetterAccount account = businessTypeAccount(db, nopok);
    search_.account->setText(account.number);
    search_.accountName->setText(account.name);
    account_ = businessTypeAccountKey(db, nopok);
    // The kind is the fourth part of a five-part key; a key of another length gives 0. print()
    // hands the value on.
    accountKind_ = account_.size() == 5 ? account_.at(3).toInt() : 0;
}

void InstalmentDecisionWindow::showDecision(const QSqlRecord &record)
{
    const int year = WaktuServer().date().year();
    // Without a usable stored month the range starts in January and ends in the month searched
    // for.
    firstMonth_->setDate(auditedMonth(record.value(QStringLiteral("SPT_BULANKBAWAL")), 1, year));
    lastMonth_->setDate(
        auditedMonth(record.value(QStringLiteral("SPT_BULANKBAKHIR")), search_.month->date().month(), year));
    assessmentNumber_->setText(record.value(QStringLiteral("NOKB")).toString());
    letterDate_->setValue(storedDate(record, QStringLiteral("KB")));
    assessmentDue_->setValue(storedDate(record, QStringLiteral("BKB")));
    // Provisional: showStoredPlan() puts today's date over it when no plan is stored or the user
    // agrees to replace the stored one.
    decidedOn_->setValue(storedDate(record, QStringLiteral("ANG")));
    assessmentTotal_->setValue(Decimal::fromVariant(record.value(QStringLiteral("RPKB"))));
    // Zero or null leaves the box empty rather than showing 0, so computePlan() asks for the
    // number of terms.
    const int terms = record.value(QStringLiteral("SPT_JMLANGSUR")).toInt();
    terms_->setText(terms > 0 ? QString::number(terms) : QString());
    if (settings_.withInterest) {
        principalTotal_->setValue(Decimal::fromVariant(record.value(QStringLiteral("SPTANG_TOTTMBHN"))));
        extraInterest_->setValue(Decimal::fromVariant(record.value(QStringLiteral("SPTANG_BNGTMBHN"))));
    }
}

// Shows the stored plan and settles what may happen to it. With no plan the decision date becomes
// today; with payments the plan stays on show and computePlan() will refuse; otherwise the user is
// asked whether to replace it. In each case planReady_ ends false, so nothing can be saved before
// a new computation.
void InstalmentDecisionWindow::showStoredPlan()
{
    const QSqlDatabase db = recordDb();
    stored_ = readPlan(db, *period_);
    QList<PlanTerm> terms;
    for (const StoredTerm &t : stored_.terms)
        terms.append({t.term, t.due, t.principal, t.interest});
    showTerms(terms, settings_.withInterest);

    // a decided period keeps its own number; a new decision is proposed the next one of its scope
    qint64 own = 0;
    // The first positive number in record order wins: 0, 12, 15 gives 12.
    for (const PeriodRecord &r : records_)
        if (own == 0 && r.noang > 0)
            own = r.noang;
    const qint64 proposal = own > 0 ? own
                                    : proposeLetterNumber(
                                        db, {LetterNumberKind::InstalmentDecision, period_->table, period_->thp, 0});
    showing_ = true;
    number_->setValue(Decimal(static_cast<long long>(proposal)));
    showing_ = false;
    // Cleared after the proposal is filled in, so save() reports the number as typed only if the
    // user edits it from now on.
    numberTyped_ = false;

    const QDate today = WaktuServer().date();
    if (stored_.isEmpty()) {
        decidedOn_->setValue(today);
    } else if (stored_.hasPayments()) {
        messages::info(planHasPaymentsText(stored_.paidSum), this);
    } else if (messages::ask(kReplaceQuestion, this)) {
        // only marked: the stored plan is replaced when the new one is saved
        showTerms({}, settings_.withInterest);
        decidedOn_->setValue(today);
    }
    planReady_ = false;
}

// Rebuilds the grid and both sums from the given terms; an empty list empties the grid and sets
// the sums to zero. It only displays: computed_ and planReady_ are left to the caller.
void InstalmentDecisionWindow::showTerms(const QList<PlanTerm> &terms, bool withInterest)
{
    // Removing the rows keeps the column headings, which clear() on the model would drop.
    plan_->removeRows(0, plan_->rowCount());
    Decimal principal;
    Decimal interest;
    const QVariant rpskp = first_.value(QStringLiteral("RPKB"));
    for (const PlanTerm &t : terms) {
        // The order must match the headings set in buildPlanGrid(). A term due on 15 March 2025
        // fills the date columns with 25, 3 and 15, and the assessment total is repeated on each
        // row.
        plan_->appendRow({cell(t.term), cell(t.due.year() % 100), cell(t.due.month()), cell(t.due.day()),
                          cell(Decimal::fromVariant(rpskp).value_or(Decimal()).toVariant()),
                          cell(withInterest ? t.interest.toVariant() : QVariant()), cell(t.principal.toVariant())});
        principal += t.principal;
        interest += t.interest;
    }
    principalSum_->setText(principal.format(Decimal::indonesian(), 0));
    interestSum_->setText(interest.format(Decimal::indonesian(), 0));
    grid_->resizeColumnsToContents();
}

// ---- the computations ----------------------------------------------------------------

void InstalmentDecisionWindow::inputChanged()
{
    // With no valid plan there is nothing to withdraw. Otherwise the old rows stay visible, but
    // they can no longer be saved.
    if (showing_ || !planReady_)
        return;
    planReady_ = false;
    stateChanged();
}

// Works out the interest up to the server's time and fills the extra interest and the principal
// total. The principal total is what computePlan() divides when interest applies, so this step
// belongs before it. showing_ stays off on purpose: a changed figure reaches inputChanged() and
// withdraws an earlier plan.
void InstalmentDecisionWindow::computeExtraInterest()
{
    if (!period_) {
        status_line::show(office_texts::underpaymentNotIssued());
        return;
    }
    const ExtraInterest e = extraInterest(assessmentTotal_->value().value_or(Decimal()), assessmentDue_->value(),
                                          WaktuServer());
    extraInterest_->setValue(e.extra);
    principalTotal_->setValue(e.principalTotal);
}

void InstalmentDecisionWindow::computePlan()
{
    if (!period_) {
        status_line::show(office_texts::underpaymentNotIssued());
        return;
    }
    if (terms_->isEmpty()) {
        messages::warning(QStringLiteral("harus Diisi..."), this);
        terms_->setFocus();
        return;
    }
    // Withdrawn before the remaining checks, so each refusal below leaves saving disabled. The
    // empty terms box above needs no such step, since emptying it has already run inputChanged().
    planReady_ = false;
    computed_.clear();
    stateChanged();
    if (stored_.hasPayments()) {
        messages::warning(planHasPaymentsText(stored_.paidSum), this);
        return;
    }
    if (firstDue_->isEmpty()) {
        messages::warning(office_texts::dueDateNotSet(), this);
        firstDue_->setFocus();
        return;
    }
    const auto n = terms_->value();
    // The limit is compared as Decimal, before narrowing to int, so a huge entry cannot wrap into
    // a small valid one. Anything above the limit is passed on as 0.
    const int terms = n && *n <= Decimal(kMaxInstalmentTerms) ? static_cast<int>(n->toLongLong()) : 0;
    InstalmentPlan plan;
    if (settings_.withInterest) {
        PlanInput input;
        input.terms = terms;
        input.principalTotal = principalTotal_->value().value_or(Decimal());
        input.firstDue = firstDue_->value();
        input.appliedOn = appliedOn_->value();
        input.assessmentDue = assessmentDue_->value();
        input.withoutInterest = withoutInterest_->isChecked();
        plan = instalmentPlan(input);
    } else {
        // Without interest the assessment total itself is divided; the principal total box is
        // hidden in that window and is not used.
        plan = equalTerms(terms, assessmentTotal_->value().value_or(Decimal()), firstDue_->value());
    }
    // On an error the grid keeps its previous rows, but planReady_ is still false.
    if (!plan.ok()) {
        messages::warning(plan.error, this);
        terms_->setFocus();
        return;
    }
    // save() takes the terms from here and never reads the grid.
    computed_ = plan.terms;
    showTerms(computed_, settings_.withInterest);
    planReady_ = true;
    stateChanged();
}

// ---- saving ------------------------------------------------------------------------

void InstalmentDecisionWindow::save()
{
    if (!period_ || !planReady_)
        return;
    if (!decidedOn_->acceptDate() || !appliedOn_->acceptTyped())
        return;
    if (!number_->isValid()) {
        messages::warning(number_->refusal(QStringLiteral("Nomor Angsuran")), this);
        number_->setFocus();
        return;
    }
    DecisionInput input;
    // Counted from the computed plan, not read from the box, so it agrees with the rows being
    // stored.
    input.terms = static_cast<int>(computed_.size());
    input.extraInterest = extraInterest_->value().value_or(Decimal());
    input.principalTotal = principalTotal_->value().value_or(Decimal());
    input.decidedOn = decidedOn_->value();
    input.number = number_->value().value_or(Decimal()).toLongLong();
    input.appliedOn = appliedOn_->value();
    DecisionSave save;
    save.period = *period_;
    save.records = records_;
    save.terms = computed_;
    save.source.record = first_;
    save.source.name = taxpayer_.name->text();
    save.source.address = taxpayer_.address->text();
    save.source.account = account_;
    save.source.decidedOn = input.decidedOn;
    save.source.withInterest = settings_.withInterest;
    save.values = decisionValues(input);
    save.numberTyped = numberTyped_;
    save.columns = settings_.columns;
    if (!save.values.ok()) {
        messages::warning(save.values.error, this);
        return;
    }
    // The returned number is the one to show: the box is filled from it below instead of keeping
    // the text that was sent.
    const qint64 number = saveInstalmentDecision(recordDb(), save, loginState().NamaPengguna);

    // the period as it now stands: its versions, its plan and its number
    showing_ = true;
    number_->setValue(Decimal(static_cast<long long>(number)));
    showing_ = false;
    records_ = periodRecords(recordDb(), *period_);
    // value(0) yields a default record if the list came back empty, where first() requires an
    // element.
    first_ = loadLetterRecord(recordDb(), period_->table, records_.value(0).id);
    // computePlan() looks at stored_ for payments, so it has to describe the plan just saved and
    // not the one it replaced.
    stored_ = readPlan(recordDb(), *period_);
    computed_.clear();
    planReady_ = false;
    numberTyped_ = false;
    // The pending edit is dropped first, so that refresh() reads the stored row; the dataset then
    // returns to edit as after a load.
    record_->cancel();
    record_->refresh();
    record_->edit();
    stateChanged();
    status_line::showSaved();
}

// Opens no blank record, because a decision always starts from a period loaded by process().
void InstalmentDecisionWindow::newRecord()
{
    status_line::clear();
}

// ---- prints --------------------------------------------------------------------------

void InstalmentDecisionWindow::print(bool decree)
{
    if (!period_) {
        status_line::show(office_texts::underpaymentNotIssued());
        return;
    }
    // The print is given the table and the record's id, not computed_, so a plan that has not been
    // saved is not passed to it.
    InstalmentPrint p;
    p.table = period_->table;
    p.id = records_.first().id;
    p.decree = decree;
    p.withInterest = settings_.withInterest;
    // The day is filled only when the daily box is ticked, and that box is hidden in the window
    // without interest.
    if (settings_.withInterest && search_.daily->isChecked())
        p.day = search_.day->date().day();
    p.templateName = decree ? settings_.decreeTemplate : settings_.agreementTemplate;
    p.firstMonth = firstMonth_->date().month();
    p.lastMonth = lastMonth_->date().month();
    p.ayt = accountKind_;
    p.accountNumber = search_.account->text();
    p.accountName = search_.accountName->text();
    CetakLaporan(prepareInstalmentPrint(p), this);
}

// ---- state -------------------------------------------------------------------------

void InstalmentDecisionWindow::clearFigures()
{
    // The flag is set and reset without remembering its earlier value, so calling this inside
    // another showing_ section would end that section early. The two month pickers are not emptied
    // here; showDecision() sets both on each load.
    showing_ = true;
    npwpd_->clear();
    taxpayer_.clear();
    search_.account->clear();
    search_.accountName->clear();
    assessmentNumber_->clear();
    for (DateBox *box : {assessmentDue_, decidedOn_, appliedOn_, firstDue_, letterDate_})
        box->setEmpty();
    for (NumberBox *box : {number_, terms_, assessmentTotal_, extraInterest_, principalTotal_})
        box->clear();
    withoutInterest_->setChecked(false);
    showTerms({}, settings_.withInterest);
    showing_ = false;
}

void InstalmentDecisionWindow::stateChanged()
{
    frame_.save->setText(editing() ? QStringLiteral("&Simpan") : QStringLiteral("&Baru"));
    // Both conditions are needed: a loaded period alone does not enable saving until computePlan()
    // has succeeded.
    frame_.save->setEnabled(editing() && planReady_);
}

// Forgets the loaded period and all that was derived from it. The boxes are left to clearFigures()
// and the dataset to the caller, and a new member that belongs to one period must be reset here
// too.
void InstalmentDecisionWindow::disarm()
{
    period_.reset();
    records_.clear();
    first_ = QSqlRecord();
    account_.clear();
    accountKind_ = 0;
    stored_ = StoredPlan();
    computed_.clear();
    planReady_ = false;
    numberTyped_ = false;
}
