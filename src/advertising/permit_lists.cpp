#include "advertising/permit_lists.h"

#include "db/dataset.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace {

const QString kSelect = QStringLiteral(
    "SELECT wpr.PR, wpr.NOPOK, wpr.GOL, wpr.NOFP, wpr.NOPOKL, wpr.GOLL, wpr.NPWPP, wpr.BNAMA, wpr.BAL, "
    "wpr.BRTRW, wpr.BKEC, wpr.BKEL, sptre.* FROM sptre INNER JOIN wpr ON sptre.NOPOK = wpr.NOPOK WHERE 1 = 1");

// The conditions of a statement with the values of their placeholders.
class Conditions {
public:
    void add(const char *column, const QVariant &value)
    {
        const QString name = QStringLiteral("v%1").arg(values_.size());
        sql_ += QStringLiteral(" AND sptre.%1 = :%2").arg(QLatin1String(column), name);
        values_.append({name, value});
    }
    void addPeriod(const DatePicks &period)
    {
        if (!period.yearTicked && !period.monthTicked && !period.dayTicked)
            return;
        add("THP", period.year - 2000);
        if (period.monthTicked || period.dayTicked)
            add("BLP", period.month);
        if (period.dayTicked)
            add("HRP", period.day);
    }
    void addEachPicked(const DatePicks &picks, const char *year, const char *month, const char *day)
    {
        if (picks.yearTicked)
            add(year, picks.year - 2000);
        if (picks.monthTicked)
            add(month, picks.month);
        if (picks.dayTicked)
            add(day, picks.day);
    }
    void open(Dataset *rows, const QString &order) const
    {
        rows->setSql(kSelect + sql_ + QStringLiteral(" ORDER BY ") + order);
        for (const auto &[name, value] : values_)
            rows->setParam(name, value);
        rows->open();
    }

private:
    QString sql_;
    QList<QPair<QString, QVariant>> values_;
};

} // namespace

void openPermitNoticeRows(Dataset *rows, const PermitNoticeFilter &filter)
{
    Conditions where;
    where.addPeriod(filter.period);
    if (filter.nopok)
        where.add("NOPOK", *filter.nopok);
    if (filter.location)
        where.add("KE", *filter.location);
    where.addEachPicked(filter.displayEnd, "THARE", "BLARE", "HRARE");
    if (!filter.kind.isEmpty())
        where.add("KDRE", filter.kind);
    where.open(rows, QStringLiteral("sptre.THARE, sptre.BLARE, sptre.HRARE, sptre.id"));
}

void openPermitReprintRows(Dataset *rows, const DatePicks &period, std::optional<qint64> nopok)
{
    Conditions where;
    where.addPeriod(period);
    if (nopok)
        where.add("NOPOK", *nopok);
    where.open(rows, QStringLiteral("sptre.id"));
}
