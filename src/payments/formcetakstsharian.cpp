#include "payments/formcetakstsharian.h"

#include "common/decimal.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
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

TFormCetakSTSHarian::TFormCetakSTSHarian(QWidget *parent)
    : QWidget(parent)
    , day_(named(new DateBox, "DateTimePicker2"))
    , tax_{SlipKind::Tax, accountBox("DBLookupComboBox2"), named(new QLabel, "cxDBLabel1"), {}}
    , penalty_{SlipKind::Penalty, accountBox("DBLookupComboBox1"), named(new QLabel, "cxDBLabel2"), {}}
{
    setObjectName(QStringLiteral("FormCetakSTSHarian"));
    setWindowTitle(QStringLiteral("Form Cetak STS Harian"));
    setAttribute(Qt::WA_DeleteOnClose);
    day_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));

    auto *printTax = named(new QPushButton(QStringLiteral("&Cetak STS Pajak")), "cxButton2");
    auto *printPenalty = named(new QPushButton(QStringLiteral("&Cetak STS Denda")), "cxButton1");
    connect(printTax, &QPushButton::clicked, this, guarded::slot(this, [this] { print(tax_); }));
    connect(printPenalty, &QPushButton::clicked, this, guarded::slot(this, [this] { print(penalty_); }));
    connect(day_, &DateBox::closedUp, this, guarded::slot(this, &TFormCetakSTSHarian::rebuildLists));
    connect(tax_.box, &QComboBox::currentIndexChanged, this, [this] { showCode(tax_); });
    connect(penalty_.box, &QComboBox::currentIndexChanged, this, [this] { showCode(penalty_); });

    auto *bank = new QFormLayout;
    bank->addRow(QStringLiteral("Tanggal Setor"), line({day_}));
    bank->addRow(QStringLiteral("Rekening Pajak"), tax_.box);
    bank->addRow(QString(), tax_.code);
    bank->addRow(line({printTax}));
    auto *penaltyForm = new QFormLayout;
    penaltyForm->addRow(QStringLiteral("Rekening Denda"), penalty_.box);
    penaltyForm->addRow(QString(), penalty_.code);
    penaltyForm->addRow(line({printPenalty}));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group("cxGroupBox1", QStringLiteral("Cetak STS Bank"), bank));
    layout->addLayout(penaltyForm);
    layout->addStretch();
    EnterNavigation::install(this);
    onFirstShow(this, [this] {
        day_->setValue(WaktuServer().date());
        rebuildLists();
    });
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
            const QSignalBlocker quiet(list->box);
            for (const SlipAccount &account : std::as_const(list->accounts))
                list->box->addItem(account.name);
        }
        showCode(*list);
    }
}

void TFormCetakSTSHarian::showCode(AccountList &list)
{
    const int row = list.box->currentIndex();
    list.code->setText(row >= 0 && row < list.accounts.size() ? list.accounts.at(row).ayat : QString());
}

void TFormCetakSTSHarian::print(AccountList &list)
{
    const int row = list.box->currentIndex();
    if (day_->isEmpty() || row < 0 || row >= list.accounts.size()) {
        messages::info(office_texts::searchFoundNothing(), this);
        return;
    }
    const SlipAccount &account = list.accounts.at(row);
    Dataset *rows = mainReports().ZQreport;
    openBound(rows, slipTotal(list.kind, account, day_->value()));
    if (rows->isEmpty() || rows->field(QStringLiteral("setoran")).isNull()) {
        messages::info(office_texts::searchFoundNothing(), this);
        return;
    }
    mainReports().setHeader(slipHeader(list.kind, account, day_->value(), loginState().NamaPengguna));
    CetakLaporan(kDepositSlipTemplate, this);
}
