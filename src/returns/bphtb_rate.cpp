/*
 * Finds the rate row by matching every account part, then reads single amounts from it for the
 * duty calculation.
 */
#include "returns/bphtb_rate.h"

#include "db/dataset.h"
#include "taxrecord/account_list.h"

namespace {

Decimal amount(const Dataset &rate, const QString &field)
{
    // A closed dataset or one without a current row gives 0, as an empty column does, so callers
    // need no check of their own.
    if (!rate.isOpen() || rate.recNo() < 0)
        return Decimal();
    return Decimal::fromVariant(rate.field(field)).value_or(Decimal());
}

} // namespace

void openBphtbRate(Dataset *rate, const Dataset &account)
{
    QStringList conditions;
    // The part PJK gives "pjk = :pjk"; the parameters below must use the same lower-case names.
    for (const QString &part : accountParts())
        conditions << QStringLiteral("%1 = :%1").arg(part.toLower());
    rate->setSql(QStringLiteral("SELECT * FROM refbphtbtarif WHERE ") + conditions.join(QStringLiteral(" AND ")));
    for (const QString &part : accountParts())
        rate->setParam(part.toLower(), account.field(part));
    rate->open();
}

Decimal bphtbRatePercent(const Dataset &rate)
{
    return amount(rate, QStringLiteral("PCT"));
}

Decimal bphtbNonTaxable(const Dataset &rate)
{
    return amount(rate, QStringLiteral("NPOPTKP"));
}
