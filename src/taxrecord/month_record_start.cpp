/*
 * Sets up a new monthly record in two places: the window's panels get the business name, address
 * and proposed dates, and the record itself gets the account parts and rate. The helpers share no
 * state, so a window may call them in any order.
 */
#include "taxrecord/month_record_start.h"

#include "common/decimal.h"
#include "db/dataset.h"
#include "taxrecord/account_list.h"
#include "ui/computation_panel.h"
#include "ui/date_box.h"
#include "ui/entry_panels.h"

#include <QLabel>

void showBusiness(const TaxpayerPanel &panel, const Dataset &taxpayer)
{
    panel.name->setText(taxpayer.fieldText(QStringLiteral("BNAMA")));
    panel.address->setText(taxpayer.fieldText(QStringLiteral("BAL")));
}

void showNewMonthDates(const ComputationPanel &computation, DateBox *returnDate, const DatesPanel &dates,
                       const QDate &first, const NewMonthDates &proposed)
{
    computation.turnoverFrom->setValue(first);
    // The last day of the month, if `first` is its first day: 1 February 2023 gives 1 March, less
    // one day, 28 February.
    computation.turnoverTo->setValue(first.addMonths(1).addDays(-1));
    returnDate->setValue(proposed.today);
    dates.received->setValue(proposed.today);
    dates.entered->setValue(proposed.entered);
    dates.due->setValue(proposed.due);
}

void copyBusinessAccount(Dataset *record, const Dataset &account)
{
    for (const QString &part : accountParts())
        record->setField(part, account.field(part));
    // A percent that is null or can't be read as a number is stored as a rate of 0.
    record->setField(QStringLiteral("TARIFPC"),
                     Decimal::fromVariant(account.field(QStringLiteral("PCT"))).value_or(Decimal()).toVariant());
}
