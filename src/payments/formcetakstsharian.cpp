/*
 * Lets the operator pick a deposit day and an account and prints that account's slip, for tax and
 * for penalty accounts side by side. Each side is an AccountList that ties together its slip kind,
 * combo box, code label and the accounts behind the box, so the same rebuildLists, showCode and
 * print serve both. On first show the day is set to the server's date and the lists are filled;
 * later they are refilled when the date box emits closedUp. Printing opens the total in the shared
 * ZQreport dataset, sets the shared report header and then calls CetakLaporan.
 */
#include "payments/formcetakstsharian.h"

#include "common/decimal.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/window_build.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QComboBox *accountBox(const char *name)
{
    auto *box = named(new QComboBox, name);
    box->setMinimumContentsLength(35);
    return box;
}

} // namespace

// The two prints, each beside the list it prints from; no "&Keluar".
ListPrintSettings TFormCetakSTSHarian::listSettings()
{
    // The constructor hands these settings to the base class before any member of this class
    // exists, so the function is static and the print callbacks reach the lists only through the
    // window they are given.
    ListPrintSettings s{.objectName = "FormCetakSTSHarian",
                        .title = QStringLiteral("Form Cetak STS Harian"),
                        .criteria = {},
                        .actions = {}};
    s.searchGrid = false;
    s.ticks = false;
    s.tickAll = false;
    s.closeButton = nullptr;
    s.panelTitle = QStringLiteral("Cetak STS Bank");
    s.actions = {{.button = "cxButton2",
                  .caption = QStringLiteral("&Cetak STS Pajak"),
                  .print =
                      [](const ReportJob &, const Criteria &, QWidget *window) {
                          // The cast relies on the window being this form, whose constructor is
                          // the one that passes these settings on.
                          auto *self = static_cast<TFormCetakSTSHarian *>(window);
                          return self->print(self->tax_);
                      }},
                 {.button = "cxButton1",
                  .caption = QStringLiteral("&Cetak STS Denda"),
                  .print = [](const ReportJob &, const Criteria &, QWidget *window) {
                      auto *self = static_cast<TFormCetakSTSHarian *>(window);
                      return self->print(self->penalty_);
                  }}};
    return s;
}

TFormCetakSTSHarian::TFormCetakSTSHarian(QWidget *parent)
    : ListPrintWindow(listSettings(), parent)
    , day_(named(new DateBox, "DateTimePicker2"))
    , tax_{SlipKind::Tax, accountBox("DBLookupComboBox2"), named(new QLabel, "cxDBLabel1"), {}}
    , penalty_{SlipKind::Penalty, accountBox("DBLookupComboBox1"), named(new QLabel, "cxDBLabel2"), {}}
{
    day_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    buildBoxes();
    // rebuildLists queries the database and can throw DbError, so it is connected through
    // guarded::slot; showCode only reads what is already in memory.
    connect(day_, &DateBox::closedUp, this, guarded::slot(this, &TFormCetakSTSHarian::rebuildLists));
    connect(tax_.box, &QComboBox::currentIndexChanged, this, [this] { showCode(tax_); });
    connect(penalty_.box, &QComboBox::currentIndexChanged, this, [this] { showCode(penalty_); });
    onFirstShow(this, [this] {
        day_->setValue(WaktuServer().date());
        rebuildLists();
    });
}

// The bank's day and tax account in the group, the penalty account under it.
void TFormCetakSTSHarian::buildBoxes()
{
    // The buttons are looked up by the object names given in listSettings, so a name changed there
    // must change here too; findChild returns null for a name it does not find.
    const auto button = [this](const char *name) { return findChild<QPushButton *>(QString::fromLatin1(name)); };
    auto *bank = new QWidget;
    auto *bankForm = new QFormLayout(bank);
    bankForm->setContentsMargins(0, 0, 0, 0);
    bankForm->addRow(QStringLiteral("Tanggal Setor"), line({day_}));
    bankForm->addRow(QStringLiteral("Rekening Pajak"), tax_.box);
    bankForm->addRow(QString(), tax_.code);
    bankForm->addRow(line({button("cxButton2")}));
    addToCriteria(bank);
    auto *penalty = new QWidget;
    auto *penaltyForm = new QFormLayout(penalty);
    penaltyForm->setContentsMargins(0, 0, 0, 0);
    penaltyForm->addRow(QStringLiteral("Rekening Denda"), penalty_.box);
    penaltyForm->addRow(QString(), penalty_.code);
    penaltyForm->addRow(line({button("cxButton1")}));
    addBelowCriteria(penalty);
}

// The accounts of the day shown; a list is never left with another day's.
void TFormCetakSTSHarian::rebuildLists()
{
    for (AccountList *list : {&tax_, &penalty_}) {
        list->accounts.clear();
        {
            const QSignalBlocker quiet(list->box);
            list->box->clear();
        }
        if (!day_->isEmpty())
            list->accounts = slipAccounts(list->kind, day_->value());
        {
            // Adding the first item to an empty box makes it current and would emit
            // currentIndexChanged. With signals blocked, the code label is set once, by the
            // showCode call below. Items go in the order of the accounts because showCode and
            // print use the box's index for both.
            const QSignalBlocker quiet(list->box);
            for (const SlipAccount &account : std::as_const(list->accounts))
                list->box->addItem(account.name);
        }
        showCode(*list);
    }
}

void TFormCetakSTSHarian::showCode(AccountList &list)
{
    // An empty box has index -1, which blanks the label.
    const int row = list.box->currentIndex();
    list.code->setText(row >= 0 && row < list.accounts.size() ? list.accounts.at(row).ayat : QString());
}

bool TFormCetakSTSHarian::print(AccountList &list)
{
    const int row = list.box->currentIndex();
    // The range check must come before at(row), which requires a valid index.
    if (day_->isEmpty() || row < 0 || row >= list.accounts.size()) {
        messages::info(office_texts::searchFoundNothing(), this);
        return false;
    }
    const SlipAccount &account = list.accounts.at(row);
    Dataset *rows = mainReports().ZQreport;
    openBound(rows, slipTotal(list.kind, account, day_->value()));
    // A SUM without GROUP BY returns one row even when no ledger row matches, so "nothing
    // received" shows as a NULL setoran, not as an empty result. A sum of 0 is not NULL and still
    // prints.
    if (rows->isEmpty() || rows->field(QStringLiteral("setoran")).isNull()) {
        messages::info(office_texts::searchFoundNothing(), this);
        return false;
    }
    // Account and day are the ones the total was just queried with, so header and sum describe the
    // same slip.
    mainReports().setHeader(slipHeader(list.kind, account, day_->value(), loginState().NamaPengguna));
    CetakLaporan(kDepositSlipTemplate, this);
    return true;
}
