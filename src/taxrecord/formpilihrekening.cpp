/*
 * Writes the account chosen in the shared picker into the tax record being edited and then passes
 * its name and dotted code to the open entry windows. BukaPilihRekening() keeps to one picker,
 * found by its object name, and loads it with the caller's filter.
 */
#include "taxrecord/formpilihrekening.h"

#include "common/decimal.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "shell/formutama.h"
#include "shell/routines.h"
#include "taxrecord/rekening_callers.h"
#include "ui/floating_window.h"

Tformpilihrekening::Tformpilihrekening()
    : AccountPicker(QStringLiteral("formpilihrekening"))
{
}

void Tformpilihrekening::takeAccount()
{
    Dataset *record = dm()->ZQpendataan;
    if (record->state() == Dataset::State::Browse)
        record->edit();
    Dataset *account = refrekening();
    const bool chosen = account->isOpen() && account->recNo() >= 0;
    // All thirteen parts are set each time; without a current account they become null, so no part
    // of an earlier code remains.
    for (const QString &part : accountParts())
        record->setField(part, chosen ? account->field(part) : QVariant());
    // the rate stays an exact decimal; an account without one gives 0
    const Decimal pct = chosen ? Decimal::fromVariant(account->field(QStringLiteral("PCT"))).value_or(Decimal())
                               : Decimal();
    record->setField(QStringLiteral("TARIFPC"), pct.toVariant());

    const ChosenAccount shown{chosen ? account->fieldText(QStringLiteral("NMREK")) : QString(),
                              chosen ? account->fieldText(QStringLiteral("rekening")) : QString()};
    // Comes last, when the record already holds the new code and rate.
    rekening_callers::updateOpenCallers(shown, record);
}

Tformpilihrekening *BukaPilihRekening(const AccountFilter &filter)
{
    // The name must equal the one the constructor passes on, or a second picker would be opened. A
    // new one has no parent and is freed by its own delete-on-close.
    auto *picker = qobject_cast<Tformpilihrekening *>(FindForm(QStringLiteral("formpilihrekening")));
    if (!picker)
        picker = new Tformpilihrekening;
    floating_window::closeOnEscape(picker);
    floating_window::showCentred(picker, formutama());
    picker->openAccounts(filter);
    return picker;
}
