// The controls of the placeholder entry, under the names of the monthly
// return window's controls.
#include "returns/teguran.h"

#include "db/data_module.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/number_box.h"
#include "ui/window_build.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void TFormPendataanTeguranSPTPD::build()
{
    lblnamatabel_ = named(new QLabel, "lblnamatabel");
    lblnamatabel_->hide();
    // a placeholder is a monthly record: no period day
    search_ = buildSearchPanel({.processCaption = QStringLiteral("  &Prosses  >>"), .showsDay = false});
    connect(search_.pickAccount, &QAction::triggered, this,
            guarded::slot(this, &TFormPendataanTeguranSPTPD::pickAccount));
    taxpayer_ = buildTaxpayerPanel({});
    noSpt_ = named(new QLineEdit, "cxDBTextEdit1");
    cxDateSPT_ = named(new DateBox, "cxDateSPT");
    taxpayer_.form->addRow(QStringLiteral("No SPT"), noSpt_);
    taxpayer_.form->addRow(QStringLiteral("Tanggal SPT"), cxDateSPT_);
    computation_ = ComputationPanel::build(ComputationPanel::Captions::Placeholder);
    // a placeholder declares no turnover and computes no tax
    for (NumberBox *closed : {computation_.dailyTurnover, computation_.monthlyTurnover, computation_.reduction,
                              computation_.tax, computation_.interest})
        closed->setEnabled(false);
    dates_ = buildDatesPanel({});
    frame_ = buildEntryFrame(this, {lblnamatabel_, search_.group, taxpayer_.group, computation_.group, dates_.group},
                             {});

    Dataset *record = dm()->ZQpendataan;
    computation_.bind(record, noSpt_, links_, numbers_);
    links_ << new FieldLink(dates_.method, record, QStringLiteral("CARA"));
}
