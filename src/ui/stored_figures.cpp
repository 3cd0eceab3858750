#include "ui/stored_figures.h"

#include "db/db_error.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

namespace {

QString refusal(const StoredFigure &f)
{
    const Decimal &v = *f.value;
    if (f.kind == StoredFigure::Kind::Percent) {
        if (v.isNegative() || v > Decimal(100))
            return office_texts::percentRange().arg(f.name);
    } else if (v.abs() > NumberBox::largest()) {
        return office_texts::computedTooLarge().arg(f.name);
    } else if (v.isNegative()) {
        return office_texts::mustNotBeNegative().arg(f.name);
    }
    if (f.kind != StoredFigure::Kind::Amount && v.rounded(NumberBox::kMoneyDecimals, Decimal::Rounding::Down) != v)
        return office_texts::tooManyDecimals().arg(f.name).arg(NumberBox::kMoneyDecimals);
    return QString();
}

} // namespace

QString storedFiguresRefusal(const QList<StoredFigure> &figures)
{
    for (const StoredFigure &f : figures) {
        if (!f.value)
            continue;
        const QString why = refusal(f);
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

void requireStorable(const QList<StoredFigure> &figures)
{
    const QString why = storedFiguresRefusal(figures);
    if (!why.isEmpty())
        throw DbError(why);
}
