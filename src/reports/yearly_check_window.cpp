/*
 * Runs a yearly check for one taxpayer: kind, year and number go from the boxes into a key, and
 * the key yields the grid's query, the taxpayer's name, the four totals and the print. The list
 * skeleton builds the window from listSettings; the constructor then reshapes it, finding widgets
 * by name and by layout position, so it depends on how the skeleton arranges them. view fills name
 * and totals from the search that was last run, while print reads the boxes afresh.
 */
#include "reports/yearly_check_window.h"

#include "common/header_dates.h"
#include "common/tax_kind.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/npwpd_text.h"
#include "db/server_clock.h"
#include "shell/dispatch_window.h"
#include "ui/criteria_fields.h"
#include "ui/enter_navigation.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/report_job.h"
#include "ui/taxpayer_number_box.h"
#include "ui/window_build.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kKindBox[] = "lookpajak";
constexpr char kYearBox[] = "date1";
constexpr char kTaxpayerBox[] = "enomor";

const QString kNotFound = office_texts::noDataFound();
const QString kTaxpayerSearch = QStringLiteral("fpendaftarancari");
// The search's marker: "Pilih Data" of its result hands the number back.
const QString kHandBackMode = QStringLiteral("3");

// The kind, year and number of the check, read from the boxes; none, after
// the message, when the kind has no tax table.
std::optional<YearlyCheckKey> keyOf(const Criteria &criteria, QWidget *window)
{
    YearlyCheckKey key;
    key.ayt = criteria.value(kKindBox).toInt();
    key.table = TabelPajak(QString::number(key.ayt));
    if (key.table.isEmpty()) {
        messages::info(kNotFound, window);
        return std::nullopt;
    }
    // The records keep two digits: 2016 becomes 16, and 16 stays 16.
    key.year = criteria.value(kYearBox).toInt() % 100;
    // The box gives a list of numbers, of which the first counts; an empty list gives 0.
    key.nopok = criteria.value(kTaxpayerBox).toList().value(0).toLongLong();
    return key;
}

// The criteria name no column because their values reach the SQL through the key. The query
// function holds a reference to the settings, which must therefore outlive the window.
ListPrintSettings listSettings(const YearlyCheckSettings &check)
{
    return ListPrintSettings{
        .objectName = check.objectName,
        .title = check.caption,
        .criteria = {{.kind = CriteriaField::Kind::TaxHeading,
                      .name = kKindBox,
                      .caption = QStringLiteral("Jenis Pajak"),
                      .column = {},
                      .emptyMessage = office_texts::taxRequired()},
                     {.kind = CriteriaField::Kind::Year,
                      .name = kYearBox,
                      .caption = QStringLiteral("Tahun Penetapan"),
                      .column = {}},
                     {.kind = CriteriaField::Kind::Taxpayers,
                      .name = kTaxpayerBox,
                      .caption = QStringLiteral("No. Pokok"),
                      .column = {},
                      .emptyMessage = office_texts::nopokRequired()}},
        .queryFor = [&check](const Criteria &criteria, QWidget *window) -> std::optional<ListQuery> {
            const std::optional<YearlyCheckKey> key = keyOf(criteria, window);
            return key ? std::optional<ListQuery>(check.list(*key)) : std::nullopt;
        },
        .columns = check.columns,
        .rowIdField = check.rowIdField,
        .actions = {},
        .notFound = kNotFound,
        .tickAll = false,
    };
}

// The header of the payments print: the taxpayer of the number, the kind's
// title and today.
QList<ReportJob::Field> paymentsHeader(const YearlyCheckKey &key)
{
    // Should the number stand on several rows, the one with the lowest id is printed.
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("SELECT wpr.*, %1 AS NPWPD FROM wpr WHERE NOPOK = ? ORDER BY id")
                             .arg(npwpd_text::sql(QStringLiteral("wpr"))),
                         {key.nopok});
    const bool found = q.next();
    const auto value = [&](const char *column) { return found ? q.value(QLatin1String(column)) : QVariant(); };
    // The same fields are handed over when no taxpayer is found, only without values; the title
    // and today's date do not depend on the row.
    return {{QStringLiteral("Namap"), value("PNAMA")},
            {QStringLiteral("Namabu"), value("BNAMA")},
            {QStringLiteral("Alamatp"), value("PAL")},
            {QStringLiteral("Alamatbu"), value("BAL")},
            {QStringLiteral("bkec"), value("BKEC")},
            {QStringLiteral("bkel"), value("BKEL")},
            {QStringLiteral("gol"), value("GOL")},
            {QStringLiteral("NPWPD"), value("NPWPD")},
            {QStringLiteral("judul"), yearlyCheckTitle(key.ayt)},
            {QStringLiteral("tglskrng"), header_dates::longDate(WaktuServer().date())}};
}

} // namespace

// The base class is built before check_ is set, so listSettings has to take the parameter and not
// the member.
YearlyCheckWindow::YearlyCheckWindow(const YearlyCheckSettings &settings, QWidget *parent)
    : ListPrintWindow(listSettings(settings), parent)
    , check_(settings)
    , name_(named(new QLabel, "cxDBLabel1"))
    , address_(named(new QLabel, "cxDBLabel2"))
{
    grid()->setColumnHidden(0, true); // no ticks here

    number_ = findChild<QLineEdit *>(QString::fromLatin1(kTaxpayerBox));
    // one taxpayer: digits only, a letter or a tenth digit refused with a word
    number_->setValidator(nullptr);
    // A validator would drop a wrong key silently, so it is taken off before the guard goes on.
    taxpayer_number::guard(number_);
    runOnEnter(number_, [this] { view(); });

    // the list runs from the button beside the number
    auto *list = findChild<QPushButton *>(QStringLiteral("cxButton2"));
    list->setText(check_.searchCaption);
    // Cuts the button from the skeleton's own search, or one click would run both. It must come
    // before the connect below, since it would remove that connection as well.
    list->disconnect(this);
    connect(list, &QPushButton::clicked, this, guarded::slot(this, [this] { view(); }));

    // The casts here and below are unchecked: the criteria box and the window must have vertical
    // layouts, and the bottom line a horizontal one.
    auto *criteriaBox = static_cast<QVBoxLayout *>(findChild<QGroupBox *>(QStringLiteral("cxGroupBox1"))->layout());
    if (check_.taxpayerSearch) {
        auto *cari = named(new QPushButton(QStringLiteral("Cari")), "cxButton5");
        criteriaBox->addWidget(cari, 0, Qt::AlignLeft);
        connect(cari, &QPushButton::clicked, this, guarded::slot(this, [this] { findTaxpayer(); }));
    }
    auto *taxpayer = new QFormLayout;
    taxpayer->addRow(QStringLiteral("Nama   :"), name_);
    taxpayer->addRow(QStringLiteral("Alamat  :"), address_);
    criteriaBox->addLayout(taxpayer);

    // the totals under the list
    auto *totalsLine = new QHBoxLayout;
    // The order is fixed: totals_ is filled in this order, and showTotals writes to it by
    // position.
    const std::pair<const char *, const char *> totals[] = {{"cxCurrencyEdit1", "J-SKPD  :"},
                                                            {"cxCurrencyEdit2", "J-SSPD  :"},
                                                            {"cxCurrencyEdit3", "J-SKPDKB  :"},
                                                            {"cxCurrencyEdit4", "J-SSKD       :"}};
    for (const auto &[name, caption] : totals) {
        NumberBox *box = shownMoneyBox(name, ShownMoney::Skipped);
        totalsLine->addWidget(new QLabel(QLatin1String(caption)));
        totalsLine->addWidget(box);
        totals_ << box;
    }
    totalsLine->addStretch();
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // Goes in above the last item, so the button line stays last, where the next step looks for
    // it.
    layout->insertLayout(layout->count() - 1, totalsLine);

    // "CETAK" before "&Keluar"
    auto *bottom = static_cast<QHBoxLayout *>(layout->itemAt(layout->count() - 1)->layout());
    auto *cetak = named(new QPushButton(QStringLiteral("CETAK")), "cxButton3");
    // Keeps the last two items of the line behind the new button: in a line of three it lands at
    // index 1.
    bottom->insertWidget(bottom->count() - 2, cetak);
    connect(cetak, &QPushButton::clicked, this, guarded::slot(this, [this] { print(); }));
}

// The number is judged before the criteria are read, so a refused one stops the print before any
// query is built.
std::optional<YearlyCheckKey> YearlyCheckWindow::keyNow()
{
    if (!taxpayer_number::accepted(number_, this))
        return std::nullopt;
    const std::optional<Criteria> criteria = this->criteria()->read();
    return criteria ? keyOf(*criteria, this) : std::nullopt;
}

// Also run by Enter in the number box. The steps go from checks to rows to details, so a search
// that fails on the way does not put a new name or new totals beside old rows.
bool YearlyCheckWindow::view()
{
    if (!taxpayer_number::accepted(number_, this))
        return false;
    const std::optional<Criteria> criteria = this->criteria()->read();
    if (!criteria)
        return false;
    // a kind without a tax table lists nothing: the rows of the last view go
    if (!keyOf(*criteria, this)) {
        clearRows();
        return false;
    }
    if (!showRows(*criteria))
        return false; // the totals and the taxpayer keep what they showed
    // The key is taken from the search just run, so name and totals belong to the rows in the
    // grid. lastSearch can be read without a test because showRows has succeeded.
    const std::optional<YearlyCheckKey> key = keyOf(*lastSearch(), this);
    if (!key)
        return false;
    showTaxpayer(key->nopok);
    // The totals come from a separate reading of the same statement. In the payments check an
    // assessment of 100 paid as 60 and 40 gives two rows, yet J-SKPD counts 100 once and J-SSPD
    // adds up to 100.
    showTotals(check_.totals(readListRows(check_.list(*key), {})));
    return true;
}

// A number without a taxpayer blanks both labels, so the name of the previous one does not stay.
void YearlyCheckWindow::showTaxpayer(qint64 nopok)
{
    QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT BNAMA, BAL FROM wpr WHERE NOPOK = ? ORDER BY id"), {nopok});
    const bool found = q.next();
    name_->setText(found ? q.value(0).toString() : QString());
    address_->setText(found ? q.value(1).toString() : QString());
}

void YearlyCheckWindow::showTotals(const YearlyTotals &totals)
{
    // Same order as the boxes were made in the constructor; a fifth total needs a box there, a
    // value here and a higher bound in the loop.
    const Decimal values[] = {totals.skpd, totals.sspd, totals.skpdkb, totals.sskd};
    for (int i = 0; i < 4; ++i)
        totals_[i]->setValue(values[i]);
}

// Works without a view before it, and prints what the boxes hold now, even when the grid still
// shows another search.
bool YearlyCheckWindow::print()
{
    const std::optional<YearlyCheckKey> key = keyNow();
    if (!key)
        return false;
    ReportJob job;
    job.output = ReportJob::Output::Preview;
    job.rows = check_.report(*key);
    // Read ahead of the report because the empty test and the payments template depend on the
    // rows.
    const ListRows rows = readListRows(job.rows, {});
    if (check_.paymentsPrint) {
        // Stops before the report is run, as yearlyPaymentsTemplate has no template to give
        // without rows.
        if (rows.isEmpty()) {
            messages::info(kNotFound, this);
            return false;
        }
        // A first row of month 3 takes the v2 template, one of month 0 the v3.
        job.templateName = yearlyPaymentsTemplate(rows);
        job.header = paymentsHeader(*key);
        return report_jobs::run(job, this);
    }
    job.templateName = QStringLiteral("PAJAK WP PERTAHUN.fr3");
    job.header = {{QStringLiteral("judul"), yearlyCheckTitle(key->ayt)},
                  {QStringLiteral("berdasar"), QStringLiteral("JIN")}};
    // Unlike the payments print, this one is run even without rows; the message follows, and the
    // result is false.
    const bool shown = report_jobs::run(job, this);
    if (rows.isEmpty())
        messages::info(kNotFound, this);
    return shown && !rows.isEmpty();
}

void YearlyCheckWindow::findTaxpayer()
{
    QWidget *search = openWindowFrom(kTaxpayerSearch, this);
    if (!search)
        return;
    // The mode travels as the text of a label in the search window. If that window has no such
    // label, it is still brought to the front, without the mode.
    if (auto *marker = search->findChild<QLabel *>(QStringLiteral("lblpenanda")))
        marker->setText(kHandBackMode);
    bringToFront(search);
}
