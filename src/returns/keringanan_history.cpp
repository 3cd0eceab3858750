#include "returns/keringanan_history.h"

#include "common/date_triple.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"

#include <QSqlQuery>

namespace {

const QString kPrefix = QStringLiteral("REFHISTKERINGANAN_");

QString column(const char *name)
{
    return kPrefix + QString::fromLatin1(name);
}

// The record columns every reduction copies into the history row.
const QStringList &copiedColumns()
{
    static const QStringList columns{"THP", "BLP", "HRP", "KE",    "GOL",   "NOPOK", "PEND", "PAD",
                                     "PJK", "AYT", "JEN", "THPER", "BLPER", "HRPER", "NOPER"};
    return columns;
}

// Copied by all but the advertising reductions.
const QStringList &monthlyOnlyColumns()
{
    static const QStringList columns{"PAJAKP", "PCRING"};
    return columns;
}

// The column that tells the rows of one taxpayer and year apart.
QString matchColumn(ReductionHistory::Match match)
{
    return match == ReductionHistory::Match::Month ? QStringLiteral("REFHISTKERINGANAN_BLP")
                                                   : QStringLiteral("COALESCE(REFHISTKERINGANAN_KE, 0)");
}

} // namespace

ReductionHistory::ReductionHistory(Dataset *query, Match match)
    : query_(query)
    , match_(match)
{
}

void ReductionHistory::open(const TaxRecordKey &key, int ke)
{
    key_ = key;
    ke_ = ke;
    query_->setSql(QStringLiteral("SELECT * FROM refhistkeringanan WHERE REFHISTKERINGANAN_NOPOK = :nopok "
                                  "AND REFHISTKERINGANAN_THP = :thp AND %1 = :matchvalue ORDER BY id")
                       .arg(matchColumn(match_)));
    query_->setUpdateTable(QStringLiteral("refhistkeringanan"));
    query_->setParam(QStringLiteral("nopok"), key.nopok);
    query_->setParam(QStringLiteral("thp"), key.thp);
    query_->setParam(QStringLiteral("matchvalue"), matchValue());
    query_->open();
    if (query_->isEmpty())
        query_->insert();
    else
        query_->edit();
}

void ReductionHistory::close()
{
    query_->cancel();
    query_->close();
}

bool ReductionHistory::isOpen() const
{
    return query_->state() == Dataset::State::Edit || query_->state() == Dataset::State::Insert;
}

bool ReductionHistory::isNew() const
{
    return query_->state() == Dataset::State::Insert;
}

void ReductionHistory::set(const char *name, const QVariant &value)
{
    query_->setField(column(name), value);
}

void ReductionHistory::setBefore(const std::optional<Decimal> &interest, const Decimal &tax)
{
    if (!isNew())
        return;
    if (interest)
        set("BULAMA", interest->toVariant());
    set("RPLAMA", tax.toVariant());
}

void ReductionHistory::setAfter(const Decimal &reduction, const std::optional<Decimal> &interest, const Decimal &tax)
{
    set("RPRING", reduction.toVariant());
    if (interest)
        set("BUBARU", interest->toVariant());
    set("RPBARU", tax.toVariant());
}

void ReductionHistory::setDate(const QDate &date)
{
    const std::optional<DateTriple> t = PecahTanggal(date);
    if (!t)
        return;
    set("THRING", t->year2);
    set("BLRING", t->month);
    set("HRRING", t->day);
}

void ReductionHistory::copyRecord(const Dataset &record)
{
    QStringList columns = copiedColumns();
    if (match_ == Match::Month)
        columns += monthlyOnlyColumns();
    for (const QString &name : columns)
        query_->setField(kPrefix + name, record.field(name));
}

QString ReductionHistory::lockScope() const
{
    return QStringLiteral("refhistkeringanan/%1/%2/%3/%4")
        .arg(match_ == Match::Month ? QStringLiteral("bulan") : QStringLiteral("lokasi"))
        .arg(key_.nopok)
        .arg(key_.thp)
        .arg(matchValue());
}

int ReductionHistory::matchValue() const
{
    return match_ == Match::Month ? key_.blp : ke_;
}

bool ReductionHistory::claim()
{
    const QSqlDatabase db = query_->database();
    dialect::lockScope(db, lockScope());
    if (!isNew())
        return true;
    QSqlQuery taken = runSql(db,
                             QStringLiteral("SELECT id FROM refhistkeringanan WHERE REFHISTKERINGANAN_NOPOK = ? "
                                            "AND REFHISTKERINGANAN_THP = ? AND %1 = ?")
                                 .arg(matchColumn(match_)),
                             {key_.nopok, key_.thp, matchValue()});
    return !taken.next();
}

void ReductionHistory::write()
{
    if (!isOpen())
        throw DbError(QStringLiteral("refhistkeringanan: no reduction being recorded"));
    // an existing row writes only what changed, so its amounts before the
    // reduction, never set on it, stay as they are
    query_->post();
}
