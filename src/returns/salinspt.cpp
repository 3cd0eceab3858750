/*
 * Runs the search, the copying and the letter printing of one window that works in two modes. A
 * search turns the chosen tax into a table, fills the list and remembers in listed_ which tax and
 * month the rows belong to. Copying and printing for ticked rows then work from listed_, not from
 * what the filters show by then, while printing for all reads the filters afresh. The mode is read
 * from a button caption whenever it is needed, so it can change after construction.
 */
#include "returns/salinspt.h"

#include "common/tax_kind.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "returns/salinspt_copy.h"
#include "returns/salinspt_letters.h"
#include "returns/salinspt_search.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/copy_source_list.h"
#include "ui/enter_navigation.h"
#include "ui/filter_fields.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/input_limits.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Doubles as the mode switch: letterMode() compares the button's caption with this text, so a
// caption set elsewhere must match it to the last character.
const QString kCetakTeguran = QStringLiteral("Cetak Teguran >>");
const QString kNomorSurat = QStringLiteral("Nomor Surat harus diisi...");
const QString kBelumDicentang = QStringLiteral("Belum ada data yang dicentang...!!!");

} // namespace

// build() has to run before the connections, since it creates the buttons they use. The choice
// lists are loaded at the first show, not here, so constructing the window does not fill them.
TFormSalinSPT::TFormSalinSPT(QWidget *parent)
    : QWidget(parent)
    , ZQjenispajak_(new Dataset(QStringLiteral("ZQjenispajak"), kConnRecord, this))
{
    setObjectName(QStringLiteral("FormSalinSPT"));
    setWindowTitle(QStringLiteral("Form Salin SPTPD"));
    // Closing destroys the window together with its list and filters; a pointer kept to it is
    // invalid from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    // advertising has its own copy: it is not offered
    ZQjenispajak_->setSql(QStringLiteral("SELECT * FROM tblrek WHERE PJK = 1 AND PAD = 1 AND JEN = 0 AND AYT <> 4 "
                                         "ORDER BY PEND, PAD, PJK, AYT, JEN"));
    build();

    connect(btcari_, &QPushButton::clicked, this, guarded::slot(this, &TFormSalinSPT::cari));
    connect(cxButton1_, &QPushButton::clicked, this, guarded::slot(this, &TFormSalinSPT::actionClicked));
    // Copying, the one action here that creates records, goes through access_guard, while the
    // other buttons use the plain guarded slot.
    connect(btok_, &QPushButton::clicked, this, access_guard::slot(this, &TFormSalinSPT::salin));
    connect(btteguransemua_, &QPushButton::clicked, this, guarded::slot(this, &TFormSalinSPT::cetakTeguranSemua));
    connect(btkeluar_, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    EnterNavigation::install(this);
    // The starting month comes from the server's clock, so it doesn't depend on the date set on
    // the workstation.
    onFirstShow(this, [this] {
        date1_->setDate(WaktuServer().date());
        openLists();
    });
}

bool TFormSalinSPT::letterMode() const
{
    return cxButton1_->text() == kCetakTeguran;
}

// ---- search ------------------------------------------------------------------

std::optional<TFormSalinSPT::ListSource> TFormSalinSPT::chosenSource()
{
    // Every refusal tells the operator why before returning nullopt, so callers simply stop
    // without a message of their own.
    const QVariant ayt = chosen(lookpajak_);
    if (!ayt.isValid()) {
        messages::info(office_texts::taxRequired(), this);
        return std::nullopt;
    }
    const QString table = TabelPajak(ayt.toString());
    if (table.isEmpty()) {
        messages::warning(
            QStringLiteral("Jenis pajak %1 tidak mempunyai data pendataan...!!!").arg(lookpajak_->currentText()), this);
        return std::nullopt;
    }
    return ListSource{table, lookpajak_->currentText(), date1_->date()};
}

void TFormSalinSPT::cari()
{
    const std::optional<ListSource> source = chosenSource();
    if (!source)
        return;
    const std::optional<QList<qint64>> numbers = typedNumbers(enomor_, this);
    if (!numbers)
        return;
    // The old rows and listed_ are dropped before the query. If it fails or finds nothing, no
    // earlier tax or month remains for a later copy or print to act on.
    list_->clear();
    listed_.reset();
    SalinFilter filter;
    filter.table = source->table;
    filter.month = source->month;
    filter.nopoks = *numbers;
    setPlaceFilter(filter, lookbu_, lookkec_, lookkel_);
    try {
        Dataset *list = dm()->ZQsalinspt;
        openSalinList(list, letterMode() ? SalinMode::Letters : SalinMode::Copy, filter);
        if (list->isEmpty()) {
            messages::info(office_texts::noDataFound(), this);
            return;
        }
        list_->fill(list);
        // Set only once the rows are in the list, so a filled listed_ describes what is on screen.
        listed_ = source;
        ShowStatus(QString::number(list_->rowCount()) + QStringLiteral(" data ditampilkan "), true);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

// ---- copy ----------------------------------------------------------------------

void TFormSalinSPT::actionClicked()
{
    if (letterMode())
        cetakTeguran();
    else
        showTargetPanel();
}

void TFormSalinSPT::showTargetPanel()
{
    // the month after the one listed, as a rule the month to prepare
    const QDate next = (listed_ ? listed_->month : date1_->date()).addMonths(1);
    datetargettahun_->setDate(next);
    datetargetbulan_->setDate(next);
    cxGroupBox2_->show();
    datetargetbulan_->setFocus();
}

void TFormSalinSPT::salin()
{
    cxGroupBox2_->hide();
    // The year comes from one picker and the month from the other, with the day fixed at 1: 2026
    // and March give 2026-03-01. The fixed day keeps the date valid for any month.
    const QDate target(datetargettahun_->date().year(), datetargetbulan_->date().month(), 1);
    // the list keeps the rows being copied
    const QList<QVariant> ids = list_->keepTicked();
    // a failed copy leaves nothing and its message comes from the guarded action
    if (listed_ && !ids.isEmpty()) {
        // The ids belong to the table that was searched. Taking the table from listed_ keeps them
        // matched even if another tax has been picked since.
        const SalinResult result = salinKePeriode(recordDb(), listed_->table, ids, target, loginState().NamaPengguna);
        if (!result.skipped.isEmpty())
            messages::info(salinSkippedMessage(result.skipped), this);
    }
    ShowStatus(QString::number(list_->rowCount()) + QStringLiteral(" data diproses "), true);
}

// ---- letters -------------------------------------------------------------------

bool TFormSalinSPT::letterNumberGiven()
{
    // A number made of blanks alone counts as missing, and the focus returns to the box for
    // typing.
    if (cxMaskEdit1_->text().trimmed().isEmpty()) {
        messages::info(kNomorSurat, this);
        cxMaskEdit1_->setFocus();
        return false;
    }
    return textsFitTheirBoxes({cxMaskEdit1_}, this, TextUse::Printed);
}

void TFormSalinSPT::cetakTeguran()
{
    if (!letterNumberGiven())
        return;
    // Letters are chosen by taxpayer number, so a number ticked on several rows is passed once:
    // rows with 5, 7 and 5 give 5, 7.
    QList<qint64> nopoks;
    for (int row : list_->tickedRows())
        if (!nopoks.contains(list_->rowNopok(row)))
            nopoks << list_->rowNopok(row);
    if (!listed_ || nopoks.isEmpty()) {
        messages::info(kBelumDicentang, this);
        return;
    }
    printLetters(*listed_, nopoks);
}

// Needs no search and no ticks: the tax and month come straight from the filters, and nullopt
// stands for no restriction to certain numbers. The number and place filters play no part here.
void TFormSalinSPT::cetakTeguranSemua()
{
    if (!letterNumberGiven())
        return;
    if (const std::optional<ListSource> source = chosenSource())
        printLetters(*source, std::nullopt);
}

void TFormSalinSPT::printLetters(const ListSource &source, const std::optional<QList<qint64>> &nopoks)
{
    // The rows are opened in the shared report query first, then the header is set, and only then
    // is the report printed. A database error or an empty result ends the run before the header is
    // touched.
    MainReports &reports = mainReports();
    try {
        openSuratTeguranRows(reports.ZQreport, source.table, source.month, nopoks);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    if (reports.ZQreport->isEmpty()) {
        messages::info(office_texts::noDataFound(), this);
        return;
    }
    reports.setHeader(suratTeguranHeader(source.pajak, source.month, cxMaskEdit1_->text().trimmed()));
    ShowStatus(QString::number(list_->rowCount()) + QStringLiteral(" Surat teguran diproses "), true);
    // a missing template replaces the status with its name
    CetakLaporan(suratTeguranTemplate(source.table), this);
}
