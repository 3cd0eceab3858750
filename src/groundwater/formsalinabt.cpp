/*
 * Runs the copy window in two steps: a search fills the list with source records, then a panel
 * asks for the target dates and its OK button copies the ticked rows. The list carries the choice
 * from one step to the other, since the copy takes its ids from there and not from the filters.
 */
#include "groundwater/formsalinabt.h"

#include "db/connection.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "groundwater/salinabt_copy.h"
#include "returns/salinspt_copy.h"
#include "returns/salinspt_search.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/copy_source_list.h"
#include "ui/enter_navigation.h"
#include "ui/filter_fields.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TFormSalinABT::TFormSalinABT(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormSalinABT"));
    setWindowTitle(QStringLiteral("Form Salin SPTPD AIR TANAH"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls must exist before the connections below, which take the button pointers that
    // build() sets.
    build();

    connect(btcari_, &QPushButton::clicked, this, guarded::slot(this, &TFormSalinABT::cari));
    connect(cxButton1_, &QPushButton::clicked, this, guarded::slot(this, &TFormSalinABT::showTargetPanel));
    connect(btok_, &QPushButton::clicked, this, access_guard::slot(this, &TFormSalinABT::salin));
    connect(btkeluar_, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    EnterNavigation::install(this);
    // The dates and place choices wait for the first show. The assessment date is not set here,
    // because showTargetPanel sets it at each opening.
    onFirstShow(this, [this] {
        const QDate today = WaktuServer().date();
        date1_->setDate(today);
        datetarget_->setDate(today); // rather than a month of 2000
        fillPlaceChoices(lookbu_, lookkec_, lookkel_);
    });
}

void TFormSalinABT::cari()
{
    // Without a value the search stops before the list is cleared, so the previous result stays on
    // screen.
    const std::optional<QList<qint64>> numbers = typedNumbers(enomor_, this);
    if (!numbers)
        return;
    list_->clear();
    SalinFilter filter;
    filter.table = QStringLiteral("sptibt");
    filter.entered = date1_->date();
    filter.nopoks = *numbers;
    setPlaceFilter(filter, lookbu_, lookkec_, lookkel_);
    filter.ownerName = epemilik_->text().trimmed();
    filter.businessName = ebadanusaha_->text().trimmed();
    Dataset *list = dm()->ZQsalinspt;
    openSalinList(list, SalinMode::Copy, filter);
    if (list->isEmpty()) {
        messages::info(office_texts::noDataFound(), this);
        return;
    }
    list_->fill(list);
    ShowStatus(QString::number(list_->rowCount()) + QStringLiteral(" data ditampilkan "), true);
}

void TFormSalinABT::showTargetPanel()
{
    // Each opening puts this date back to today, while the target month keeps what was last
    // chosen.
    datepenetapan_->setDate(WaktuServer().date());
    cxGroupBox2_->show();
    datetarget_->setFocus();
}

void TFormSalinABT::salin()
{
    // Hidden before the copy starts, so after a failure the panel has to be opened again with its
    // button.
    cxGroupBox2_->hide();
    // the list keeps the rows being copied
    const QList<QVariant> ids = list_->keepTicked();
    // a failed copy leaves nothing and its message comes from the guarded action
    if (!ids.isEmpty()) {
        // datetarget_ shows only month and year, yet its date still carries a day, which is passed
        // on too.
        const AirTanahCopyResult result = salinAirTanah(recordDb(), ids, datetarget_->date(), datepenetapan_->date());
        if (!result.skipped.isEmpty())
            messages::info(salinSkippedMessage(result.skipped), this);
    }
    ShowStatus(QString::number(list_->rowCount()) + QStringLiteral(" data diproses "), true);
}
