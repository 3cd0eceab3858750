// The controls of the return window, under the names the menu, the account
// picker and the tax-data search address them by.
#include "returns/return_window.h"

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
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// Builds the panels first and ties them to the record afterwards: the links and width limits at
// the end need noSpt_, the computation boxes and dates_.method to exist already. kind_ is created
// only when the settings carry a kind label and otherwise stays null, so code that uses it has to
// test it first.
void ReturnEntryWindow::build()
{
    search_ = buildSearchPanel({.processCaption = settings_.processCaption});
    connect(search_.pickAccount, &QAction::triggered, this, guarded::slot(this, &ReturnEntryWindow::pickAccount));
    taxpayer_ = buildTaxpayerPanel({});
    noSpt_ = named(new QLineEdit, "cxDBTextEdit1");
    cxDateSPT_ = named(new DateBox, "cxDateSPT");
    if (settings_.kindLabel.isEmpty()) {
        taxpayer_.form->addRow(QStringLiteral("No. SPT"), noSpt_);
    } else {
        // the kind of the business beside the return number
        kind_ = marks("cxDBComboBox1", settings_.kindItems);
        // room for its letter beside the arrow, however narrow the row
        kind_->setMinimumContentsLength(3);
        kind_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The number box takes the stretch, so any spare width in the row goes to it while the
        // label and the kind box keep their own size.
        auto *number = new QHBoxLayout;
        number->addWidget(noSpt_, 1);
        number->addWidget(new QLabel(settings_.kindLabel));
        number->addWidget(kind_);
        taxpayer_.form->addRow(QStringLiteral("No. SPT"), number);
    }
    taxpayer_.form->addRow(QStringLiteral("Tanggal SPT"), cxDateSPT_);
    computation_ = ComputationPanel::build(ComputationPanel::Captions::Return);
    computation_.reduction->setEnabled(settings_.reductionTyped);
    dates_ = buildDatesPanel({.longCaptions = true});
    frame_ = buildEntryFrame(this, {search_.group, taxpayer_.group, computation_.group, dates_.group},
                             {.maxWidth = 820});

    // The controls edit the fields of the record's own query. links_ collects the connections made
    // here as well as those the computation panel is handed the list for.
    Dataset *record = record_.query();
    computation_.bind(record, noSpt_, links_, numbers_);
    links_ << new FieldLink(dates_.method, record, QStringLiteral("CARA"));
    const QList<QPair<QWidget *, const char *>> texts{{noSpt_, "NOSPT"},
                                                      {computation_.books, "BUKU"},
                                                      {computation_.cash, "KAS"},
                                                      {computation_.note, "NOTA"},
                                                      {dates_.method, "CARA"}};
    // The limits come from the columns of this tax's own table, so the same box may accept a
    // different length in another tax's window.
    for (const auto &[editor, field] : texts)
        limitToColumnWidth(editor, settings_.table, QString::fromLatin1(field));
    // Windows without a kind box get no link to KDHR, so nothing here ties that field to a
    // control.
    if (kind_)
        links_ << new FieldLink(kind_, record, QStringLiteral("KDHR"));
}
